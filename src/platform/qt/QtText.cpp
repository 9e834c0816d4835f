/*
 * Converts between byte strings and QString, one Latin-1 character per byte.
 */
#include "platform/qt/QtText.h"

QString QtText(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string StdText(const QString& text) { return text.toLatin1().toStdString(); }
