#pragma once

#include <QList>
#include <QString>

// The field layout of a record database: names, types and declared lengths, in
// the order the fields were created. The current layout has 25 fields; databases
// made by older versions of the workstation carry other lists and are upgraded.
enum class FieldType {
    Integer = 3,
    Logical = 7,
    DateTime = 8,
    Text = 10,
    Bytes = 11,
    Memo = 12,
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Integer;
    int length = 0; // declared length in GBK bytes; texts only

    bool operator==(const FieldDef &) const = default;
};

namespace field {

inline const QString serial = QStringLiteral("项目编号");
inline const QString position = QStringLiteral("项目索引");
inline const QString parentPosition = QStringLiteral("父项索引");
inline const QString icon = QStringLiteral("图片索引");
inline const QString selectedIcon = QStringLiteral("选中图片索引");
inline const QString expanded = QStringLiteral("展开项目");
inline const QString cut = QStringLiteral("剪切项目");
inline const QString temporary = QStringLiteral("临时操作");
inline const QString copyIndex = QStringLiteral("复制索引");
inline const QString copyParent = QStringLiteral("复制父项");
inline const QString caption = QStringLiteral("项目名称");
inline const QString name = QStringLiteral("姓名");
inline const QString sex = QStringLiteral("性别");
inline const QString ageUnit = QStringLiteral("年龄单位");
inline const QString age = QStringLiteral("年龄");
inline const QString addressKind = QStringLiteral("地址标识");
inline const QString address = QStringLiteral("地址");
inline const QString department = QStringLiteral("送检科室");
inline const QString findings = QStringLiteral("描述");
inline const QString impression = QStringLiteral("诊断");
inline const QString remarks = QStringLiteral("备注");
inline const QString referringDoctor = QStringLiteral("送检医师");
inline const QString examiningDoctor = QStringLiteral("检查医师");
inline const QString time = QStringLiteral("时间");
inline const QString picture = QStringLiteral("图象");

// Names that older versions used for fields of the current layout.
inline const QString oldDepartment = QStringLiteral("科别");
inline const QString oldAddress = QStringLiteral("住址");

// The caption is the only text cut to its declared length (30 bytes). Patient
// texts are kept whole: a cut name or address would silently falsify a report.
inline constexpr int kCaptionBytes = 30;

} // namespace field

namespace recordlayout {

// The 25 fields of the current version, in creation order.
const QList<FieldDef> &current();

// Position and parent are not stored as values: they follow from the order of the
// records and the link to the parent record, so deleting a subtree never has to
// renumber the records after it.
bool isDerived(const QString &fieldName);

// Whether a database with these fields was made by an older version.
bool needsUpgrade(const QList<FieldDef> &fields);

} // namespace recordlayout

// Tree icons by index: each picture is followed by its selected form, the two
// examination pictures by the two folder pictures.
namespace treeicons {

inline constexpr int kMale = 0;
inline constexpr int kOther = 2;
inline constexpr int kClosedFolder = 4;
inline constexpr int kOpenFolder = 6;
inline constexpr int kCount = 8;

// The selected icon of a node whose icon this is.
inline constexpr int selected(int icon)
{
    return icon + 1;
}
inline constexpr bool isSelected(int icon)
{
    return icon % 2 == 1;
}
inline constexpr bool isExamination(int icon)
{
    return icon >= kMale && icon < kClosedFolder;
}

} // namespace treeicons
