#pragma once

#include <QListView>

class PictureList;

// The picture list `截图超级列表框`: the grabbed pictures as 64 x 64 thumbnails with
// their captions, in the frame `外形框2` below the video. The newest picture is
// scrolled into view as it arrives; a thumbnail can be dragged out as a copy.
class PictureListView : public QListView
{
    Q_OBJECT

public:
    PictureListView(PictureList &pictures, QWidget *frame);

    // Builds the frame `外形框2` on the diagnosis page with the list inside.
    static PictureListView *inFrame(PictureList &pictures, QWidget *page);
};
