/*
 * Builds the filter texts of the lookup searches by gluing field names and operators to quoted,
 * user-typed patterns; nothing here runs a query.
 */
#include "lookup_filters.h"

#include "filter_expr.h"

namespace telvora {

using filter::quote;

QString characterFilter(const QString& typed) { return QStringLiteral("HanWord =") + quote(typed + u'*'); }

QString rhymeFilter(const QString& typed) { return QStringLiteral("PoemRhyme =") + quote(typed + u'*'); }

QString spellingFilter(const QString& typed, const QString& typeChoice) {
    QString pattern = typed.trimmed();
    QString condition;
    // Only these two exact choices add a type condition, and it is glued on with no leading space,
    // e.g. "HanSpell ='an*'AND (...)".
    if (typeChoice == QStringLiteral("白") || typeChoice == QStringLiteral("文")) {
        condition = QStringLiteral("AND ([Ptype] like ") + quote(u"%通%") + QStringLiteral(" or [Ptype] like ") +
                    quote(u'%' + typeChoice + u'%') + u')';
    }
    if (!pattern.endsWith(u'*')) return QStringLiteral("HanSpell =") + quote(pattern + u'*') + condition;
    // Ending search: "an1*" loses its star and becomes like '%an1', so a lone "*" yields like '%',
    // which matches every spelling.
    pattern.chop(1);
    return QStringLiteral("[HanSpell] like ") + quote(u'%' + pattern) + condition;
}

const QStringList& lookupGridFields() {
    static const QStringList fields = {"HanWord",        "Ptype",     "HanSpell", "Spell_P",    "Spell_P_Han",
                                       "Initial_C_type", "PoemRhyme", "hong5se3", "PoemRhyme2", "PtypeDesc"};
    return fields;
}

}  // namespace telvora
