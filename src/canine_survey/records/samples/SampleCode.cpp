/*
 * Builds and checks the sample codes of a bulletin. The next code takes the letter of the highest
 * stored code, advances it by one and joins it with the district digit and the bulletin number.
 * The letter range depends on the screen, and conforms checks a typed code against the same parts.
 */
#include "canine_survey/records/samples/SampleCode.h"

#include "platform/db/Query.h"

namespace vetra::canine_survey {

QChar SampleCode::lastLetter(SampleScreen screen)
{
    return screen == SampleScreen::Current ? QLatin1Char('O') : QLatin1Char('N');
}

bool SampleCode::isLetter(QChar letter, SampleScreen screen)
{
    return letter >= QLatin1Char('A') && letter <= lastLetter(screen);
}

std::optional<QChar> SampleCode::nextLetter(const QString &lastCode, SampleScreen screen)
{
    if (lastCode.trimmed().isEmpty())
        return QLatin1Char('A');
    const QChar letter = letterOf(lastCode.trimmed());
    // A bulletin whose last letter is already the screen's last one is full. On the current
    // screen, a last code of "3O125" gives nothing and "3D125" gives E.
    if (!isLetter(letter, screen) || letter == lastLetter(screen))
        return std::nullopt;
    return QChar(letter.unicode() + 1);
}

QString SampleCode::compose(const QString &district, QChar letter, int numboletim)
{
    return district.trimmed().left(1) + letter + QString::number(numboletim);
}

QChar SampleCode::letterOf(const QString &code)
{
    return code.size() < 2 ? QChar() : code.at(1);
}

bool SampleCode::conforms(const QString &code, const QString &district, int numboletim, SampleScreen screen)
{
    const QString text = code.trimmed();
    const QString digit = district.trimmed().left(1);
    // text.mid(2) is compared as text, so a zero-padded number such as "3A0125" for bulletin 125
    // does not conform.
    return text.size() >= 3 && isLetter(text.at(1), screen) && !digit.isEmpty() && text.left(1) == digit
        && text.mid(2) == QString::number(numboletim);
}

QString SampleCode::lastCode(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select codamostra from zk740042"));
    q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
    // This is text order, so among codes that share a first character the highest letter sorts
    // first.
    q.add(QStringLiteral("order by codamostra desc limit 1"));
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("codamostra")).asString().trimmed();
}

std::optional<QString> SampleCode::next(vetra::db::Database &db, const BulletinKey &bulletin, const QString &district,
                                        SampleScreen screen)
{
    const std::optional<QChar> letter = nextLetter(lastCode(db, bulletin), screen);
    if (!letter)
        return std::nullopt;
    return compose(district, *letter, bulletin.numboletim);
}

} // namespace vetra::canine_survey
