/*
 * Runs a report dialog of type Dialog over the larval survey fixture. SetUp points VETRA_HOME at a
 * temporary folder that has an Arquivo_exportado subfolder, then logs in a central supervisor
 * whose session carries survey 3 and treatment 5. TearDown destroys the dialog, then restores the
 * environment and clears the session. open() hands a report number to a fresh dialog and waits
 * until it is active. The other helpers type dates, read the focus, read the exported text copies
 * and let runWithPreview inspect the modal preview that OK brings up.
 */
#pragma once
// A report parameter dialog shown over the small survey, with the program folder in a temporary
// folder (its export folder holds the text copies) and the message boxes recorded.

#include "LarvalReportFixture.h"

#include "support/MessageRecorder.h"
#include "support/TestSession.h"
#include "support/uitest.h"

#include "framework/HandOver.h"
#include "framework/Session.h"
#include "larval/reports/LarvalReportPreview.h"
#include "platform/files/Cp1252.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace vetra::test {

template <typename Dialog>
class LarvalReportScreenTest : public LarvalReportTest
{
protected:
    void SetUp() override
    {
        LarvalReportTest::SetUp();
        // Both the presence and the value are saved, so TearDown can unset a variable that was
        // never set rather than leave it set to an empty value.
        m_hadHome = qEnvironmentVariableIsSet("VETRA_HOME");
        m_oldHome = qgetenv("VETRA_HOME");
        qputenv("VETRA_HOME", QFile::encodeName(m_home.path()));
        // Reports write their text copies here, and exportFile builds its paths inside this
        // folder, so it must exist before any report runs.
        QDir(m_home.path()).mkpath(QStringLiteral("Arquivo_exportado"));
        logInAs(QStringLiteral("0000"), QStringLiteral("SUP"));
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the session and VETRA_HOME are still in place; they
        // are restored only afterwards.
        m_dialog.reset();
        if (m_hadHome)
            qputenv("VETRA_HOME", m_oldHome);
        else
            qunsetenv("VETRA_HOME");
        clearSession();
        LarvalReportTest::TearDown();
    }

    static void logInAs(const QString &district, const QString &profile, int module = 1)
    {
        // The session's district number drops leading zeros, so "0000" gives "0" and "2000" gives
        // "2000".
        logIn(77, QStringLiteral("ANA"), QString::number(district.toInt()), district + QStringLiteral(" - X"),
                           profile);
        framework::Session &s = framework::session();
        s.vNridedis2 = district;
        // The district's first digit is the indicator, so "0000" gives 0 and "3000" gives 3.
        s.vIndDistrito = quint8(district.left(1).toInt());
        s.vModulo = module;
        // These match the fixture's rows: survey 3 of March 2026 and treatment 5 of April 2026.
        s.vNridepes = QStringLiteral("3");
        s.vDsidepes = QStringLiteral("LIRAa MARÇO");
        s.vDtinipes = QStringLiteral("01/03/2026");
        s.vDtfimpes = QStringLiteral("31/03/2026");
        s.vNridetra = QStringLiteral("5");
        s.vDsidetra = QStringLiteral("BLOQUEIO ABRIL");
        s.vDtinitra = QStringLiteral("01/04/2026");
        s.vDtfintra = QStringLiteral("30/04/2026");
    }

    Dialog *open(int number)
    {
        m_dialog = std::make_unique<Dialog>();
        framework::handOver(m_dialog.get(), framework::ReportNumber{number});
        m_dialog->show();
        // EXPECT rather than ASSERT, so the dialog is still returned and the test goes on even if
        // it never became active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        return m_dialog.get();
    }
    template <typename T>
    T *find(const QString &name)
    {
        return test::child<T>(m_dialog.get(), name);
    }
    // Types into a date edit and leaves it with Tab.
    void typeDate(const QString &name, const QString &text)
    {
        auto *e = find<QLineEdit>(name);
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        // Delete removes the selected old text so the typed date replaces it; the following Tab
        // moves focus away from the field.
        QTest::keyClick(e, Qt::Key_Delete);
        test::typeText(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static QString focusName()
    {
        // Returns an empty name when no widget has focus.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    QString exportFile(const QString &name) const { return QDir(m_home.path()).filePath(QStringLiteral("Arquivo_exportado/") + name); }
    static QStringList fileLines(const QString &path)
    {
        QFile f(path);
        // An unopenable file gives the single line "<missing>", so comparisons show the absence
        // rather than an empty list.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        QStringList lines = files::Cp1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
        // Text ending in CRLF leaves an empty last piece after the split, which is dropped; for
        // example "a\r\nb\r\n" gives {"a", "b"}.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Clicks OK and hands the preview that comes up to inspect before it is closed.
    bool runWithPreview(const std::function<void(larval::LarvalReportPreview *)> &inspect)
    {
        bool shown = false;
        // The hook is registered before the click, because the modal preview the click opens holds
        // the click until it closes.
        test::whenModalShown([&](QWidget *w) {
            auto *preview = qobject_cast<larval::LarvalReportPreview *>(w);
            // A failed ASSERT here returns only from the lambda, so shown stays false.
            ASSERT_NE(preview, nullptr);
            shown = true;
            test::saveScreenshot(preview);
            inspect(preview);
        });
        QTest::mouseClick(find<QPushButton>(QStringLiteral("bitAtualizar")), Qt::LeftButton);
        // False when the click brought up no modal window at all.
        return shown;
    }

    MessageRecorder messages;
    QTemporaryDir m_home;
    bool m_hadHome = false;
    QByteArray m_oldHome;
    std::unique_ptr<Dialog> m_dialog;
};

} // namespace vetra::test
