#include "support/uitest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace vetra::test {

void saveScreenshot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("VETRA_TEST_SCREENSHOTS");
    if (dir.isEmpty() || !w)
        return;
    QString file = name;
    if (file.isEmpty()) {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = info ? QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name())
                    : QStringLiteral("screen");
    }
    file.replace(u'/', u'_');
    QDir().mkpath(dir);
    w->grab().save(dir + u'/' + file + QStringLiteral(".png"));
}

} // namespace vetra::test
