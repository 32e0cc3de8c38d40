#pragma once
// The shapes of arguments a procedure is swept with when no call text names it: twelve
// NULLs, twelve texts, twelve numbers.

#include "server/CallText.h"

#include <QList>

namespace servertest {

inline QList<QList<server::CallArgument>> argumentShapes()
{
    auto args = [](server::CallArgument::Kind kind, const QString& text) {
        QList<server::CallArgument> list;
        for (int i = 0; i < 12; ++i) {
            server::CallArgument a;
            a.kind = kind;
            a.text = text;
            list << a;
        }
        return list;
    };
    return {args(server::CallArgument::Kind::Null, QString()),
            args(server::CallArgument::Kind::Text, QStringLiteral("DEMO")),
            args(server::CallArgument::Kind::Number, QStringLiteral("1"))};
}

} // namespace servertest
