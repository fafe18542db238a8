#pragma once

#include <QString>

// What became of a change asked of the personal template file.
enum class TemplateChange {
    Done,      // the file holds the change
    Unchanged, // nothing to change; the file is as it was
    // Refused, the file untouched; each has its message.
    EmptyOrganName,
    EmptyTemplateName,
    ForbiddenName,
    OrganNameTaken,
    TemplateNameTaken,
    OrganOntoTemplate,
    TemplateOntoOrgan,
    TemplateNameTakenByMove,
    WriteFailed,
};

// The message box text that tells the doctor why a change was refused; empty for
// Done and Unchanged, which show nothing.
QString templateChangeMessage(TemplateChange change);
