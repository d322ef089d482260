/*
 * Parses and evaluates a small row-filter language. A comparison tests a field, given as a bare
 * word or a [bracketed] name, with =, <>, like or not like against quoted text or a number.
 * Comparisons combine with not, and, or and parentheses. Parser tokenizes the whole input first,
 * then descends from or to and to unary (not and parentheses, depth-bounded) to comparison,
 * resolving field names to their index in the given list. Only the first error is kept, with a
 * 1-based position, and then no tree is returned. evaluate walks the tree and asks a FieldValue
 * callable for each field's text; likeMatch handles '%' wildcards, and quote builds literals that
 * the tokenizer reads back.
 */
#include "filter_expr.h"

namespace telvora::filter {
namespace {

struct Token {
    enum Type { End, LParen, RParen, Name, Word, Text, Number, Op };
    Type type = End;
    QString text;
    qsizetype pos = 0;
};

// Holds a reference to the field list, so it must not outlive the caller's list; parse() uses it
// only for a single call.
class Parser {
public:
    Parser(QStringView input, const QStringList& fields, Options options)
        : m_in(input), m_fields(fields), m_options(options) {}

    ParseResult run() {
        ParseResult result;
        if (!tokenize()) {
            result.error = m_error;
            return result;
        }
        // Input that is only whitespace yields just the end token, and this message carries no
        // position.
        if (peek().type == Token::End) {
            result.error = QStringLiteral("Filter is empty");
            return result;
        }
        std::optional<Node> node = parseOr();
        // Input left over after a complete expression, as in "a = 'x' 'y'", is an error.
        if (node && peek().type != Token::End) {
            fail(QStringLiteral("unexpected \"%1\"").arg(peek().text));
            node.reset();
        }
        if (!node) {
            result.error = m_error;
            return result;
        }
        result.tree = std::move(node);
        return result;
    }

private:
    bool fail(const QString& what, qsizetype pos = -1) {
        // Only the first failure is recorded, so callers further up can fail again without
        // overwriting it. Positions are shown 1-based: an unknown field at the very start reads
        // "position 1".
        if (m_error.isEmpty()) {
            if (pos < 0) pos = peek().pos;
            m_error = QStringLiteral("Filter error at position %1: %2").arg(pos + 1).arg(what);
        }
        return false;
    }

    bool tokenize() {
        qsizetype i = 0;
        const qsizetype n = m_in.size();
        while (i < n) {
            const QChar c = m_in[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (c == u'(' || c == u')') {
                t.type = c == u'(' ? Token::LParen : Token::RParen;
                t.text = c;
                ++i;
            } else if (c == u'\'') {
                t.type = Token::Text;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (m_in[i] == u'\'') {
                        // A doubled quote inside quoted text stands for one quote, so 'it''s'
                        // gives it's, the same form quote() writes.
                        if (i + 1 < n && m_in[i + 1] == u'\'') {
                            t.text += u'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    t.text += m_in[i++];
                }
                if (!closed) return fail(QStringLiteral("quoted text is not closed"), t.pos);
            } else if (c == u'[') {
                const qsizetype close = m_in.indexOf(u']', i);
                if (close < 0) return fail(QStringLiteral("\"[\" without \"]\""), i);
                t.type = Token::Name;
                // A bracketed name may contain spaces or other characters that a bare word cannot.
                // Blanks around it are trimmed.
                t.text = m_in.mid(i + 1, close - i - 1).trimmed().toString();
                i = close + 1;
            } else if (c == u'=' || c == u'<' || c == u'>') {
                t.type = Token::Op;
                t.text = c;
                ++i;
                // Only "<>" is combined. A lone "<" or ">" becomes an Op that the parser later
                // rejects.
                if (c == u'<' && i < n && m_in[i] == u'>') t.text += m_in[i++];
            } else if (c.isDigit() || ((c == u'-' || c == u'+') && i + 1 < n && m_in[i + 1].isDigit())) {
                t.type = Token::Number;
                t.text += m_in[i++];
                while (i < n && (m_in[i].isDigit() || m_in[i] == u'.')) t.text += m_in[i++];
            } else if (c.isLetter() || c == u'_') {
                // Keywords and bare field names are both Words; the parser tells them apart.
                t.type = Token::Word;
                while (i < n && (m_in[i].isLetterOrNumber() || m_in[i] == u'_')) t.text += m_in[i++];
            } else {
                return fail(QStringLiteral("unexpected character \"%1\"").arg(c), i);
            }
            m_tokens.push_back(std::move(t));
        }
        Token end;
        end.pos = n;
        end.text = QStringLiteral("end of filter");
        m_tokens.push_back(end);
        return true;
    }

    const Token& peek() const { return m_tokens[m_at]; }
    Token take() { return m_tokens[m_at++]; }
    bool isKeyword(const char* word) const {
        return peek().type == Token::Word && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    std::optional<Node> parseOr() { return parseChain(Node::Or, "or", &Parser::parseAnd); }
    std::optional<Node> parseAnd() { return parseChain(Node::And, "and", &Parser::parseUnary); }

    // A single operand is returned as it is. Two or more joined by the same keyword become one
    // flat node, so "a='1' or b='2' or c='3'" is a single Or with three children. Because parseOr
    // calls parseAnd, and binds tighter than or.
    std::optional<Node> parseChain(Node::Type type, const char* keyword, std::optional<Node> (Parser::*next)()) {
        std::optional<Node> first = (this->*next)();
        if (!first || !isKeyword(keyword)) return first;
        Node chain;
        chain.type = type;
        chain.children.push_back(std::move(*first));
        while (isKeyword(keyword)) {
            take();
            std::optional<Node> more = (this->*next)();
            if (!more) return std::nullopt;
            chain.children.push_back(std::move(*more));
        }
        return chain;
    }

    // Parentheses and NOT nest by recursion; no person types a filter this deep, and a bound keeps a
    // machine-made one from exhausting the stack.
    static constexpr int kMaxNesting = 200;

    std::optional<Node> parseUnary() {
        if (m_nesting >= kMaxNesting) {
            fail(QStringLiteral("nested more than %1 levels deep").arg(kMaxNesting));
            return std::nullopt;
        }
        ++m_nesting;
        // Every not and every level of parentheses passes through here, so both count towards the
        // bound.
        std::optional<Node> node = parseNested();
        --m_nesting;
        return node;
    }

    std::optional<Node> parseNested() {
        if (isKeyword("not")) {
            take();
            // Not applies to a single unary operand, so "not a='1' and b='2'" means (not a='1')
            // and b='2'.
            std::optional<Node> inner = parseUnary();
            if (!inner) return std::nullopt;
            Node n;
            n.type = Node::Not;
            n.children.push_back(std::move(*inner));
            return n;
        }
        if (peek().type == Token::LParen) {
            take();
            std::optional<Node> inner = parseOr();
            if (!inner) return std::nullopt;
            if (peek().type != Token::RParen) {
                fail(QStringLiteral("\")\" expected"));
                return std::nullopt;
            }
            take();
            return inner;
        }
        return parseComparison();
    }

    std::optional<Node> parseComparison() {
        const Token name = peek();
        if (name.type != Token::Word && name.type != Token::Name) {
            fail(QStringLiteral("field name expected"));
            return std::nullopt;
        }
        take();
        int field = -1;
        // Names are matched case-insensitively, and the first match gives the index that is passed
        // to FieldValue.
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].compare(name.text, Qt::CaseInsensitive) == 0) {
                field = i;
                break;
            }
        }
        if (field < 0) {
            fail(QStringLiteral("unknown field \"%1\"").arg(name.text), name.pos);
            return std::nullopt;
        }
        Node leaf;
        leaf.condition.field = field;
        bool negated = false;
        if (isKeyword("not")) {
            take();
            negated = true;
            // After a field name, "not" is only allowed as part of "not like".
            if (!isKeyword("like")) {
                fail(QStringLiteral("\"like\" expected after \"not\""));
                return std::nullopt;
            }
        }
        if (isKeyword("like")) {
            take();
            leaf.condition.kind = negated ? Condition::NotLike : Condition::Like;
        } else if (peek().type == Token::Op && (peek().text == u"=" || peek().text == u"<>")) {
            leaf.condition.kind = take().text == u"=" ? Condition::Equals : Condition::NotEquals;
        } else {
            fail(QStringLiteral("\"=\", \"<>\" or \"like\" expected"));
            return std::nullopt;
        }
        // A number is accepted wherever quoted text is, and it is compared as text.
        if (peek().type != Token::Text && peek().type != Token::Number) {
            fail(QStringLiteral("quoted text expected"));
            return std::nullopt;
        }
        leaf.condition.text = take().text;
        // With partialCompare, "= 'abc*'" becomes a prefix test for "abc". With <> or like, a
        // trailing '*' stays literal.
        if (leaf.condition.kind == Condition::Equals && m_options.partialCompare &&
            leaf.condition.text.endsWith(u'*')) {
            leaf.condition.kind = Condition::Prefix;
            leaf.condition.text.chop(1);
        }
        return leaf;
    }

    QStringView m_in;
    const QStringList& m_fields;
    Options m_options;
    std::vector<Token> m_tokens;
    size_t m_at = 0;
    int m_nesting = 0;
    QString m_error;
};

}  // namespace

ParseResult parse(QStringView text, const QStringList& fields, Options options) {
    return Parser(text, fields, options).run();
}

bool likeMatch(QStringView value, QStringView pattern) {
    // Split at '%': the first piece must start the value, the last must end it, the ones between
    // must appear in order. Leftmost matching of the middle pieces is enough for '%'-only patterns.
    const qsizetype firstWild = pattern.indexOf(u'%');
    if (firstWild < 0) return value == pattern;
    const QStringView head = pattern.left(firstWild);
    const qsizetype lastWild = pattern.lastIndexOf(u'%');
    const QStringView tail = pattern.mid(lastWild + 1);
    // This keeps head and tail from overlapping, so "ab" does not match "ab%b".
    if (value.size() < head.size() + tail.size()) return false;
    if (!value.startsWith(head) || !value.endsWith(tail)) return false;
    qsizetype pos = head.size();
    const qsizetype limit = value.size() - tail.size();
    qsizetype from = firstWild + 1;
    // Example: "abcXdefYghi" against "abc%def%ghi". Head and tail match and limit is 8; "def" is
    // found at 4 in "abcXdefY", so the value matches. Middle pieces are searched only in the part
    // before the tail.
    while (from <= lastWild) {
        qsizetype next = pattern.indexOf(u'%', from);
        const QStringView piece = pattern.mid(from, next - from);
        from = next + 1;
        // Adjacent '%' give empty pieces, which match anywhere.
        if (piece.isEmpty()) continue;
        const qsizetype found = value.left(limit).indexOf(piece, pos);
        if (found < 0) return false;
        pos = found + piece.size();
    }
    return true;
}

bool evaluate(const Node& node, const FieldValue& value) {
    switch (node.type) {
    case Node::Leaf: {
        const Condition& c = node.condition;
        // The FieldValue callable supplies the field's text by the index the parser resolved.
        const QStringView v = value(c.field);
        switch (c.kind) {
        case Condition::Equals: return v == c.text;
        case Condition::NotEquals: return v != c.text;
        case Condition::Prefix: return v.startsWith(c.text);
        case Condition::Like: return likeMatch(v, c.text);
        case Condition::NotLike: return !likeMatch(v, c.text);
        }
        return false;
    }
    case Node::And:
        for (const Node& child : node.children)
            if (!evaluate(child, value)) return false;
        return true;
    case Node::Or:
        for (const Node& child : node.children)
            if (evaluate(child, value)) return true;
        return false;
    // As the parser builds it, a Not node always has exactly one child.
    case Node::Not: return !evaluate(node.children.front(), value);
    }
    return false;
}

// Doubles every quote and wraps the text in quotes, so the tokenizer reads it back as one Text
// token with the original content.
QString quote(QStringView text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (QChar c : text) {
        if (c == u'\'') out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

}  // namespace telvora::filter
