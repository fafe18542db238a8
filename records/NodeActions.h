#pragma once

#include <QString>

class RecordStore;

// What the record tree's context menu "树形框右键" offers for a node, and the
// counts and deletions behind it, on the record store alone.
namespace nodeactions {

enum class Kind {
    None, // no such node: nothing is offered and nothing touched
    Examination,
    Month,
    Year,
};

// By the node's icon and parent, as the tree shows it.
Kind kindOf(const RecordStore &store, int position);

// The items of the menu, in order; the separator "-" is always shown.
enum class Item { CountDay, CountMonth, CountYear, Separator, DeleteNode, DeleteMonth, DeleteYear };
inline constexpr int kItemCount = 7;
QString captionOf(Item item);
bool isVisible(Item item, Kind kind);

// The examinations of the node's day (its siblings whose caption has the same
// text before the first "—"), of its month or of its year; 0 for no node.
int count(const RecordStore &store, int position);
// "此日人数为：" and the number, for the node's kind; empty for no node.
QString countMessage(Kind kind, int count);

// The question asked before deleting a month or a year; empty for an
// examination, which is deleted without asking.
QString deletionQuestion(Kind kind);
inline const QString kQuestionTitle = QStringLiteral("询问");

// Deletes the node with everything under it. Returns the node to select after
// it: the next sibling, which moved up into its place, or else the node before
// it; -1 when none is left. Nothing is deleted for a position that is no node,
// nor when the store fails (then the node itself is returned).
int deleteNode(RecordStore &store, int position);

} // namespace nodeactions
