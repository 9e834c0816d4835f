#pragma once
#include <QString>
#include <string>

// The program's texts are byte strings (the overlay, the codecs' display
// texts); on the window side each byte is one Latin-1 character. File paths
// are not texts of this kind: they stay UTF-8 (QString::fromStdString).
QString QtText(const std::string& bytes);
// Characters beyond Latin-1 become '?', which no codec accepts as input.
std::string StdText(const QString& text);
