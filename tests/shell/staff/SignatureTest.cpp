// The signature screen: opening, capture from a picture file, the save that replaces the stored
// signature in one transaction, and a capture abandoned.

#include "support/StaffFixture.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DbImage.h"
#include "framework/ScreenRegistry.h"
#include "shell/ShellScreens.h"
#include "shell/staff/TfrmAssinaturaDigital.h"
#include "shell/staff/TfrmUsuario.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using vetra::test::child;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// Both texts are compared exactly, so they must keep the screen's wording and spelling.
const QString kReadError = QStringLiteral("Erro na tentativa ler o arquivo. Veja se ele é um BMP de 16bitis.");
const QString kSignatureSaved = QStringLiteral("Opração realizada com sucesso!");

// A 40×16 image filled with one colour, so the pixel at (0,0) tells which picture ended up shown
// or stored.
QImage picture(Qt::GlobalColor color)
{
    QImage image(40, 16, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Encodes the image in memory in the named Qt format, so tests can feed the screen a PNG and check
// that it is stored as a bitmap anyway.
QByteArray bytesOf(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Inserts a signature row directly, bypassing the screen, to seed an existing signature or another
// person's row.
void storeSignature(vetra::db::Database &db, int cdauxsan, int nridedis, const QByteArray &bytes)
{
    execSql(db, QStringLiteral("insert into assinatura (cdauxsan, nridedis, imagen) values (:c, :d, :i)"),
            {{QStringLiteral("c"), cdauxsan}, {QStringLiteral("d"), nridedis}, {QStringLiteral("i"), bytes}});
}

// The stored signatures of the person, as their pictures' colour at the top-left pixel.
QList<QColor> storedColours(vetra::db::Database &db, int cdauxsan, int nridedis)
{
    QList<QColor> out;
    for (const QVariantList &r : rowsOf(db, QStringLiteral("select imagen from assinatura where cdauxsan = :c and nridedis = :d"),
                                        {{QStringLiteral("c"), cdauxsan}, {QStringLiteral("d"), nridedis}})) {
        // "BM" is the BMP file signature, so this checks the stored format whatever format was
        // captured.
        const QByteArray bytes = r[0].toByteArray();
        EXPECT_TRUE(bytes.startsWith("BM")) << "not stored as a bitmap";
        // QImage::fromData detects the format itself, so a non-bitmap row would still decode and
        // only the check above catches it.
        out << QImage::fromData(bytes).pixelColor(0, 0);
    }
    return out;
}

// Runs on every engine; staff row 4 in 2000 is the person whose signature the screen edits, and
// picture files go in a temporary directory.
class Signature : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // Checked before any test writes files into the directory.
        ASSERT_TRUE(m_files.isValid());
        vetra::test::insertStaff(db(), {4, 2000, QStringLiteral("assina"), QStringLiteral("ANA ASSINA")});
    }

    // The QFile closes when it goes out of scope, so the bytes are on disk before the returned
    // path is handed to the picture dialog.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Waits until the window is active so that the mouse clicks that follow reach it.
    void show(TfrmAssinaturaDigital &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    // "&Capiturar assinatura", choosing path in the picture dialog (an empty path cancels it).
    void capture(TfrmAssinaturaDigital &screen, const QString &path)
    {
        // The handler runs while the picture dialog is modal inside the click; seen proves it ran,
        // and the second lambda reports the case where no dialog appeared.
        bool seen = false;
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("ImagemAssinatura"));
            seen = true;
            // An empty path rejects the dialog, the same as the user cancelling it.
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            vetra::test::chooseFile(dialog, path);
        }, [] { ADD_FAILURE() << "no picture dialog appeared"; });
        QTest::mouseClick(child<QPushButton>(&screen, QStringLiteral("bitCapturar")), Qt::LeftButton);
        EXPECT_TRUE(seen);
    }

    // Asserts that the button is enabled first, since a disabled button ignores the click and the
    // save would silently never run.
    void gravar(TfrmAssinaturaDigital &screen)
    {
        auto *button = child<QPushButton>(&screen, QStringLiteral("bitGravar"));
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // QTemporaryDir removes its directory, along with the picture files, when the fixture is
    // destroyed.
    QTemporaryDir m_files;
};

TEST_P(Signature, APersonWithoutSignatureGetsTheCapturedPictureAsABitmap)
{
    // The values 2000 and 4 here match nridedis 2000 and cdauxsan 4 in the stored rows; the name
    // is passed in lower case and the captions show it in upper case.
    TfrmAssinaturaDigital screen(2000, 4, QStringLiteral("assina"));
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("ASSINA não tem assinatura digital."));
    auto *image = child<vetra::ui::DbImage>(&screen, QStringLiteral("DBImage1"));
    EXPECT_TRUE(image->image().isNull());
    EXPECT_FALSE(child<QPushButton>(&screen, QStringLiteral("bitGravar"))->isEnabled());

    capture(screen, file(QStringLiteral("azul.png"), bytesOf(picture(Qt::blue), "PNG")));
    EXPECT_EQ(image->image().pixelColor(0, 0), QColor(Qt::blue));
    // Capturing only shows the picture; nothing reaches the table until the save.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from assinatura")).toInt(), 0);
    gravar(screen);

    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{kSignatureSaved});
    // The blue PNG comes back as one bitmap row, so the save converts the capture before storing
    // it.
    EXPECT_EQ(storedColours(db(), 4, 2000), QList<QColor>{QColor(Qt::blue)});
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Assinatura digital de ASSINA"));
    EXPECT_EQ(image->image().pixelColor(0, 0), QColor(Qt::blue));
    // After the save the title names the signature and the save button is disabled again until the
    // next capture.
    EXPECT_FALSE(child<QPushButton>(&screen, QStringLiteral("bitGravar"))->isEnabled());
    // The save's transaction has ended, not been left open.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(Signature, GravarReplacesTheStoredSignatureWithTheLastCapture)
{
    storeSignature(db(), 4, 2000, bytesOf(picture(Qt::red), "BMP"));
    storeSignature(db(), 5, 2000, bytesOf(picture(Qt::green), "BMP")); // someone else's
    TfrmAssinaturaDigital screen(2000, 4, QStringLiteral("ASSINA"));
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Assinatura digital de ASSINA"));
    EXPECT_EQ(child<vetra::ui::DbImage>(&screen, QStringLiteral("DBImage1"))->image().pixelColor(0, 0), QColor(Qt::red));

    // Two captures in a row: only the last one, yellow, is saved.
    capture(screen, file(QStringLiteral("azul.bmp"), bytesOf(picture(Qt::blue), "BMP")));
    capture(screen, file(QStringLiteral("amarelo.png"), bytesOf(picture(Qt::yellow), "PNG")));
    gravar(screen);

    EXPECT_EQ(recorder->texts(), QStringList{kSignatureSaved});
    // A single row per person after the save, so the old red signature was replaced rather than
    // added to.
    EXPECT_EQ(storedColours(db(), 4, 2000), QList<QColor>{QColor(Qt::yellow)});
    // The green row for cdauxsan 5 shows that the replacement touches only this person's rows.
    EXPECT_EQ(storedColours(db(), 5, 2000), QList<QColor>{QColor(Qt::green)});
}

TEST_P(Signature, AnAbandonedCaptureKeepsTheStoredSignature)
{
    storeSignature(db(), 4, 2000, bytesOf(picture(Qt::red), "BMP"));
    {
        TfrmAssinaturaDigital screen(2000, 4, QStringLiteral("ASSINA"));
        show(screen);
        // A cancelled picture dialog changes nothing.
        capture(screen, QString());
        // A cancelled capture leaves the save button disabled.
        EXPECT_FALSE(child<QPushButton>(&screen, QStringLiteral("bitGravar"))->isEnabled());
        capture(screen, file(QStringLiteral("azul.png"), bytesOf(picture(Qt::blue), "PNG")));
        EXPECT_EQ(storedColours(db(), 4, 2000), QList<QColor>{QColor(Qt::red)});
        // Closed without saving: no question about the unsaved capture, as the empty recorder
        // below shows.
        screen.close();
    }
    EXPECT_TRUE(recorder->entries().isEmpty());
    EXPECT_EQ(storedColours(db(), 4, 2000), QList<QColor>{QColor(Qt::red)});
}

TEST_P(Signature, AFileThatIsNotAPictureIsRefusedAndChangesNothing)
{
    storeSignature(db(), 4, 2000, bytesOf(picture(Qt::red), "BMP"));
    TfrmAssinaturaDigital screen(2000, 4, QStringLiteral("ASSINA"));
    show(screen);
    // The file has a .bmp name but its content is not a picture, so the read error comes from the
    // content, not the extension.
    capture(screen, file(QStringLiteral("assinatura.bmp"), QByteArray("isto não é uma imagem")));
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{kReadError});
    // The refused file leaves the save button disabled and the stored red picture still shown.
    EXPECT_FALSE(child<QPushButton>(&screen, QStringLiteral("bitGravar"))->isEnabled());
    EXPECT_EQ(child<vetra::ui::DbImage>(&screen, QStringLiteral("DBImage1"))->image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(storedColours(db(), 4, 2000), QList<QColor>{QColor(Qt::red)});
}

TEST_P(Signature, AFailedSaveRollsBackAndKeepsTheOldSignature)
{
    storeSignature(db(), 4, 2000, bytesOf(picture(Qt::red), "BMP"));
    TfrmAssinaturaDigital screen(2000, 4, QStringLiteral("ASSINA"));
    show(screen);
    capture(screen, file(QStringLiteral("azul.png"), bytesOf(picture(Qt::blue), "PNG")));
    // The new row is refused after the old one was deleted in the same transaction.
    if (isPostgres()) {
        db().execDirect(QStringLiteral("create function recusa() returns trigger language plpgsql as "
                                       "$$ begin raise exception 'recusado'; end $$"));
        db().execDirect(QStringLiteral("create trigger recusa before insert on assinatura for each row execute function recusa()"));
    } else {
        db().execDirect(QStringLiteral("create trigger recusa before insert on assinatura begin select raise(abort, 'recusado'); end"));
    }
    // The trigger is created after the capture, so only the save's insert is refused.
    gravar(screen);

    EXPECT_EQ(recorder->texts(Kind::Error),
              QStringList{QStringLiteral("Erro na tentativa de gravar. Veja o tipo de arquivo, ele deverá ser um BMP de 16bitis.")});
    EXPECT_FALSE(db().inTransaction());
    // Red is still stored, so the delete that came before the refused insert was rolled back with
    // it.
    EXPECT_EQ(storedColours(db(), 4, 2000), QList<QColor>{QColor(Qt::red)});
    // The capture is still there to save again.
    EXPECT_TRUE(child<QPushButton>(&screen, QStringLiteral("bitGravar"))->isEnabled());
}

// A save that loses its server says so, in the save's failure box, once, in place of the screen's
// own words about the file; the old signature stays and the capture is there to save again.
TEST_P(Signature, ASaveThatLosesTheServerSaysSo)
{
    storeSignature(db(), 4, 2000, bytesOf(picture(Qt::red), "BMP"));
    TfrmAssinaturaDigital screen(2000, 4, QStringLiteral("ASSINA"));
    show(screen);
    capture(screen, file(QStringLiteral("azul.png"), bytesOf(picture(Qt::blue), "PNG")));
    vetra::db::Database::armLostServer();
    gravar(screen);
    // The armed loss has been used up by the save.
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    // The connection-lost text is the only message, with none of the screen's own file wording.
    EXPECT_EQ(recorder->texts(), QStringList{vetra::db::DbError::connectionLostText(db().serverName())});
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(storedColours(db(), 4, 2000), QList<QColor>{QColor(Qt::red)});
    EXPECT_TRUE(child<QPushButton>(&screen, QStringLiteral("bitGravar"))->isEnabled());
}

// The signature read as the screen opens loses its server: the screen does not open (nothing to
// capture over a signature it could not read), and the lost server is told once.
TEST_P(Signature, AnOpeningThatLosesTheServerDoesNotOpenAndSaysSo)
{
    storeSignature(db(), 4, 2000, bytesOf(picture(Qt::red), "BMP"));
    bool opened = false;
    {
        // Sets opened if any modal window appears; it only watches until the end of this block.
        const vetra::test::ModalWatch watch([&opened](QWidget *) { opened = true; });
        vetra::db::Database::armLostServer();
        // The screen is opened from inside an event, with no parent, while the lost server is
        // armed.
        vetra::test::fromAnEvent([] { TfrmAssinaturaDigital::showFor(nullptr, 2000, 4, QStringLiteral("ASSINA")); });
    }
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    vetra::db::Database::disarmLostServer();
    // No window appeared, so the screen did not open after the failed read.
    EXPECT_FALSE(opened);
    EXPECT_EQ(recorder->texts(), QStringList{vetra::db::DbError::connectionLostText(db().serverName())});
    vetra::db::Database::userActed();
}

INSTANTIATE_TEST_SUITE_P(Engines, Signature, vetra::test::allEngines(), vetra::test::engineName);

// Runs on SQLite only, opening the signature screen from the user register instead of directly.
class SignatureFromRegister : public vetra::test::StaffSqliteTest
{
};

TEST_F(SignatureFromRegister, TheUserRegistersButtonOpensItForTheCurrentRow)
{
    vetra::test::insertStaff(db(), {4, 2000, QStringLiteral("ASSINA"), QStringLiteral("ANA ASSINA")});
    storeSignature(db(), 4, 2000, bytesOf(picture(Qt::red), "BMP"));
    vetra::framework::ScreenRegistry registry;
    // The register's button opens the signature screen through the screens registered here.
    vetra::shell::registerShellScreens(registry);
    {
        TfrmUsuario screen;
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        vetra::test::clickAction(&screen, QStringLiteral("actAtualizar"));
        screen.pageControl()->setCurrentIndex(1);
        QString caption;
        QColor shown;
        // Inspects the signature screen while it is modal and copies its title and first pixel
        // into locals, which are checked once the click returns.
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *signature = qobject_cast<TfrmAssinaturaDigital *>(modal);
            ASSERT_NE(signature, nullptr);
            caption = signature->windowTitle();
            shown = child<vetra::ui::DbImage>(signature, QStringLiteral("DBImage1"))->image().pixelColor(0, 0);
            EXPECT_EQ(child<QTabWidget>(signature, QStringLiteral("PageControl1"))->tabText(0),
                      QStringLiteral("Assinatura digital"));
            vetra::test::saveScreenshot(signature);
        }, [] { ADD_FAILURE() << "the signature screen did not open"; });
        QTest::mouseClick(child<QPushButton>(&screen, QStringLiteral("bitInserirAssinatura")), Qt::LeftButton);
        EXPECT_EQ(caption, QStringLiteral("Assinatura digital de ASSINA"));
        // Red is the seeded signature, so the screen opened for row 4 in 2000.
        EXPECT_EQ(shown, QColor(Qt::red));
    }
    // The user screen's signature-screen setting is emptied once the user screen has closed.
    TfrmUsuario::setSignatureScreen({});
    EXPECT_TRUE(recorder->entries().isEmpty());
}

} // namespace
