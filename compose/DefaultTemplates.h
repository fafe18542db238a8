#pragma once

#include <QByteArray>

// The personal template file a new installation starts with: a few templates for
// the liver, gallbladder and pancreas, in GBK with CR LF line ends.
QByteArray defaultTemplateFile();
