// The hand-edited tables built into the programs (Qt resources under :/telvora/): UTF-8 text, lines
// starting with '#' are comments, the first other line names the columns, cells are separated by tabs.
// Private-use characters are written {F6B9} in the tables.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace telvora {

// The rows of a built-in table (its header left out), each with at least `columns` cells.
std::vector<QStringList> readTable(const QString& resourcePath, int columns);

// "{F6B9}" -> U+F6B9, for every such code in the text.
QString unescapeCodePoints(const QString& text);

}  // namespace telvora
