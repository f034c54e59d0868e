/*
 * Exercises DbImage bound to the Foto field. Loading a picture file while editing stores the
 * file's bytes in the field, and after posting those stored bytes decode back to the same picture
 * in another control. A file that is not a picture, or is missing, must throw and leave both the
 * field and the image empty. expectSamplePicture compares every pixel with samplePicture.
 */
#include "DataAwareTest.h"

#include "platform/db/DbError.h"
#include "platform/ui/DbImage.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vetra::ui;
using vetra::db::Query;

namespace {

using DbImageTest = vetra::test::DataAwareTest;

// A 3x2 picture whose pixels all differ, so a wrong decode shows.
QImage samplePicture()
{
    // RGB32 with distinct colours lets a lossless PNG save and reload be compared pixel by pixel.
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(2, 0, Qt::blue);
    image.setPixelColor(0, 1, Qt::white);
    image.setPixelColor(1, 1, Qt::black);
    image.setPixelColor(2, 1, QColor(10, 200, 30));
    return image;
}

void expectSamplePicture(const QImage &shown)
{
    const QImage expected = samplePicture();
    ASSERT_EQ(shown.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            EXPECT_EQ(shown.pixelColor(x, y), expected.pixelColor(x, y)) << x << "," << y;
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST_F(DbImageTest, APictureFileGoesIntoTheFieldAndBack)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(samplePicture().save(png, "PNG"));

    auto q = animals();
    auto *foto = add<DbImage>(QStringLiteral("imgFoto"));
    foto->bind(*q, QStringLiteral("Foto"));
    showForm();
    q->open();
    EXPECT_TRUE(foto->image().isNull());
    // Browsing: the field cannot take it.
    EXPECT_THROW(foto->loadFromFile(png), vetra::db::DbError);

    q->edit();
    foto->loadFromFile(png);
    expectSamplePicture(foto->image());
    EXPECT_FALSE(foto->pixmap().isNull());
    // The field holds the file's bytes as read, not a re-encoded image.
    EXPECT_EQ(q->field(QStringLiteral("Foto")).asVariant().toByteArray(), fileBytes(png));
    q->post();
    q->applyUpdates();

    // The bytes come back unchanged, and another control shows the same picture.
    EXPECT_EQ(stored(1, QStringLiteral("Foto")).toByteArray(), fileBytes(png));
    // A second query reads the stored row. Its next row has no picture, so that control shows
    // nothing.
    auto again = animals();
    auto *other = add<DbImage>(QStringLiteral("imgOutra"));
    other->bind(*again, QStringLiteral("Foto"));
    again->open();
    expectSamplePicture(other->image());
    again->next();
    EXPECT_TRUE(other->image().isNull());
    EXPECT_TRUE(other->pixmap().isNull());
}

TEST_F(DbImageTest, AFileThatIsNoPictureLeavesTheFieldAlone)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("nota.png"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    auto q = animals();
    auto *foto = add<DbImage>(QStringLiteral("imgFoto"));
    foto->bind(*q, QStringLiteral("Foto"));
    q->open();
    q->edit();
    // Both a text file and a missing file must throw, with the field and the image left null.
    for (const QString &path : {text, dir.filePath(QStringLiteral("falta.png"))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(foto->loadFromFile(path), std::runtime_error);
        EXPECT_TRUE(q->field(QStringLiteral("Foto")).isNull());
        EXPECT_TRUE(foto->image().isNull());
    }
}

} // namespace
