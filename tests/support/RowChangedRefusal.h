#pragma once
// A records writer that met a row another workstation changed or deleted since it was read: the
// refusal it must throw, and its text as the screens show it.

#include "platform/db/ConnectionParams.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>

namespace vetra::test {

inline const QString kRowChangedText =
    QStringLiteral("O registro foi alterado ou excluído por outro usuário. Atualize e tente novamente.");

// Success when write throws DbError::rowChanged; a failure naming what it did instead.
inline ::testing::AssertionResult refusedAsChanged(const std::function<void()> &write)
{
    try {
        write();
    } catch (const db::DbError &e) {
        if (e.isRowChanged())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "another database error: " << e.details().toStdString();
    } catch (const std::exception &e) {
        return ::testing::AssertionFailure() << "another error: " << e.what();
    }
    return ::testing::AssertionFailure() << "written over another user's change";
}

// Another workstation's change, committed on its own connection to the test's database (values
// bound as :p0, :p1 ...).
inline void onOtherWorkstation(const db::ConnectionParams &params, const QString &sql, const QVariantList &values = {})
{
    db::Database other(QStringLiteral("Vetra_ZPDR_outra"), params);
    db::Query q(other);
    q.setSql(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i), values.at(i));
    q.exec();
}

} // namespace vetra::test
