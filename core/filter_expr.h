// Filter expressions: the small language by which the programs narrow an open dictionary query, e.g.
//   HanSpell ='an*'AND ([Ptype] like '%通%' or [Ptype] like '%白%')
// Parsed once into a tree whose field names are resolved to column numbers, then evaluated per row.
// Forms: field = 'text' (a trailing * means "begins with" unless partial compare is off), field <> 'text',
// [field] like 'pattern' ('%' is any run of characters; every other character, '_' included, stands
// for itself), NOT, AND, OR and parentheses; keywords in any case; quotes doubled inside quoted text;
// comparisons case-sensitive and exact. A NULL field compares as empty text. Never touches SQL.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace telvora::filter {

struct Options {
    // On: 'abc*' means "begins with abc" and '*' matches everything. Off: '*' is an ordinary character.
    bool partialCompare = true;
};

struct Condition {
    enum Kind { Equals, NotEquals, Prefix, Like, NotLike };
    Kind kind = Equals;
    int field = -1;
    QString text;
};

struct Node {
    enum Type { Leaf, And, Or, Not };
    Type type = Leaf;
    Condition condition;        // Leaf only
    std::vector<Node> children;  // And, Or (two or more), Not (one)
};

struct ParseResult {
    std::optional<Node> tree;  // empty on error
    QString error;              // what is wrong and where, for the user
};

// Field names are looked up in `fields` without regard to case; an unknown name is an error.
ParseResult parse(QStringView text, const QStringList& fields, Options options = {});

// SQL-style match with '%' as the only wildcard.
bool likeMatch(QStringView value, QStringView pattern);

// `value(field)` gives the row's text for a column number.
using FieldValue = std::function<QStringView(int field)>;
bool evaluate(const Node& node, const FieldValue& value);

// Encloses text in single quotes, doubling every quote inside it.
QString quote(QStringView text);

}  // namespace telvora::filter
