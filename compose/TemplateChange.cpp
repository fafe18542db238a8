/*
 * Maps each refusal to the text of its message box by a linear search of a fixed table.
 */
#include "TemplateChange.h"

#include <utility>

namespace {

// Done and Unchanged have no row, so the search falls through and they get an empty string; an
// enum value added without a row would get one too.
const std::pair<TemplateChange, const char16_t *> kMessages[] = {
    {TemplateChange::EmptyOrganName, u"器官名称不能为空！"},
    {TemplateChange::EmptyTemplateName, u"疾病名称不能为空！"},
    {TemplateChange::ForbiddenName, u"名称中不能含有“=”、“[”、“]”或换行，也不能以“;”开头。"},
    {TemplateChange::OrganNameTaken, u"不许有两个同名器官项，本次重命名取消。"},
    {TemplateChange::TemplateNameTaken, u"同一器官项内不许有两个同名疾病，本次重命名取消。"},
    {TemplateChange::OrganOntoTemplate, u"器官项不能移动到疾病项，本次平移取消。"},
    {TemplateChange::TemplateOntoOrgan, u"疾病项不能移动到器官项，本次平移取消。"},
    {TemplateChange::TemplateNameTakenByMove, u"同一器官项内不许有两个同名疾病，本次平移取消。"},
    {TemplateChange::WriteFailed, u"个人模板文件无法写入，本次修改未能保存。"},
};

} // namespace

QString templateChangeMessage(TemplateChange change)
{
    for (const auto &[which, text] : kMessages) {
        if (which == change)
            return QString::fromUtf16(text);
    }
    return {};
}
