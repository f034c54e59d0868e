/*
 * Keeps the one Session as a function-local static, made on first use, and builds the inquiry
 * title and numeric user code from its values.
 */
#include "framework/Session.h"

namespace vetra::framework {

namespace {
Session &instance()
{
    static Session s;
    return s;
}
} // namespace

Session &session()
{
    return instance();
}

void resetSession()
{
    // Assigning a fresh Session clears every value, and references session() returned stay valid.
    instance() = Session{};
}

QString Session::tituloInquerito(const QString &numero, const QString &descricao,
                                 const QString &inicio, const QString &fim)
{
    return QStringLiteral("Inquerito:") + numero + QStringLiteral(" - ") + descricao
        + QStringLiteral(" Semana de ") + inicio + QStringLiteral(" a ") + fim;
}

QVariant Session::userCode() const
{
    bool ok = false;
    // "  42 " gives 42; empty or non-numeric text gives a null QVariant.
    const int code = vCdauxsan.trimmed().toInt(&ok);
    return ok ? QVariant(code) : QVariant();
}

} // namespace vetra::framework
