/*
 * Shows a field's bytes as a picture in a label and loads an image file into that field. The link
 * calls display() whenever the field is shown again. loadFromFile first checks that the file's
 * bytes decode as an image, writes those raw bytes through the link, and then redraws by itself.
 */
#include "platform/ui/DbImage.h"

#include "platform/ui/FieldLink.h"

#include <QFile>
#include <QPixmap>
#include <stdexcept>

namespace vetra::ui {

namespace {

std::runtime_error failure(const QString &text)
{
    return std::runtime_error(text.toStdString());
}

} // namespace

DbImage::DbImage(QWidget *parent)
    : QLabel(parent)
    , m_link(new FieldLink(this))
{
    setAlignment(Qt::AlignCenter);
    m_link->setDisplay([this] { display(); });
}

void DbImage::bind(db::Query &query, const QString &fieldName)
{
    m_link->bind(query, fieldName);
}

void DbImage::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
    const QByteArray bytes = file.readAll();
    // The image is decoded only as a check; the field receives the file's bytes, not a re-encoded
    // image.
    if (QImage::fromData(bytes).isNull())
        throw failure(QStringLiteral("O arquivo \"%1\" não contém uma imagem reconhecida.").arg(path));
    m_link->write(bytes);
    display(); // the link does not echo a control's own write
}

void DbImage::display()
{
    const QVariant v = m_link->value();
    // Only a QByteArray value is decoded. Null or any other type gives a null image, which clears
    // the label.
    m_image = v.metaType().id() == QMetaType::QByteArray ? QImage::fromData(v.toByteArray()) : QImage();
    if (m_image.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(m_image));
}

} // namespace vetra::ui
