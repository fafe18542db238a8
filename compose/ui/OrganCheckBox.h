#pragma once

#include <QCheckBox>

// An organ box. The boxes keep their designed sizes, and a caption too long for
// one line there ("右下肢血管" in 57 pixels, "体表肿物" in 48) is drawn on two
// lines, split in the middle, instead of being cut at the box's edge.
class OrganCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};
