#pragma once
// A picture stored in a field as the bytes of an image file.

#include <QImage>
#include <QLabel>

namespace vetra::db {
class Query;
}

namespace vetra::ui {

class FieldLink;

// Shows the field's bytes as a picture in any format QImage reads (BMP, PNG, JPEG ...);
// blank when the field is null or holds no readable picture. setScaledContents() fits it.
class DbImage : public QLabel
{
    Q_OBJECT

public:
    explicit DbImage(QWidget *parent = nullptr);

    void bind(db::Query &query, const QString &fieldName);
    FieldLink &link() const { return *m_link; }

    // The picture shown; null when blank.
    QImage image() const { return m_image; }

    // Stores the file's bytes, unchanged, in the field. Throws std::runtime_error when the
    // file cannot be read or is not a picture, db::DbError when the query is not editing.
    void loadFromFile(const QString &path);

private:
    void display();

    FieldLink *m_link;
    QImage m_image;
};

} // namespace vetra::ui
