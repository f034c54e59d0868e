#pragma once
// Driving the laboratory's report dialogs in tests: showing a dialog, finding its controls, and
// the text of the preview a click opens.

#include "support/uitest.h"

#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace vetra::test {

inline void showDialog(QDialog &screen)
{
    screen.setModal(false);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
}

template <typename T>
T *w(QWidget *screen, const char *name)
{
    return child<T>(screen, QString::fromLatin1(name));
}

// Every page's text, pages one after the other.
inline QString textOf(const report::PageModel &model)
{
    QStringList pages;
    for (int p = 0; p < model.pageCount(); ++p)
        pages << model.pageText(p);
    return pages.join(QLatin1Char('\n'));
}

// Runs act (a click, a registry open) and gives the text of the report preview it shows; the
// class of whatever modal it shows goes to shownClass. Empty when nothing modal appears.
template <typename Act>
QString previewText(Act act, QString *shownClass = nullptr)
{
    QString text;
    modalDuring(act, [&](QWidget *modal) {
        if (shownClass)
            *shownClass = QString::fromLatin1(modal->metaObject()->className());
        if (auto *preview = qobject_cast<report::ReportPreview *>(modal))
            text = textOf(preview->model());
    });
    return text;
}

inline void click(QWidget *screen, const char *button)
{
    QTest::mouseClick(w<QAbstractButton>(screen, button), Qt::LeftButton);
}

} // namespace vetra::test
