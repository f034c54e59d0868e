#pragma once
// The category of a bulletin on the one-screen bulletin, chosen by its name, and the code of the
// registered item it names (CodCadastravel): typed, or picked with "..." from the register of
// the category, only for the categories that have one ("CE", "AM", "RH"); any other clears it
// and leaves it idle. The header keeps the category as its code (catbole).

#include "spraying/bulletin_parts/FieldRefusal.h"

#include <QObject>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbEdit;
}

namespace vetra::spraying {

class CategoryCodeFields : public QObject
{
    Q_OBJECT

public:
    // The fields on screen, in this order; editing says whether the header is being typed.
    CategoryCodeFields(QWidget *screen, vetra::db::Query &header, std::function<bool()> editing);

    QComboBox *cbbCategoria = nullptr;
    vetra::ui::DbEdit *dbeCodCategoria = nullptr;
    QPushButton *SpeedButton1 = nullptr;

    QString text() const;
    // The category of the header's row (none on an empty list), then followed.
    void showStored();
    // No category chosen, nothing followed.
    void clear();
    // The code's look and value follow the category chosen; then categoryFollowed.
    void follow();
    // A category chosen, and the code when it asks for one.
    std::optional<FieldRefusal> check() const;

signals:
    void categoryFollowed(const QString &text);

private:
    void pickCode();

    QWidget *m_screen;
    vetra::db::Query &m_header;
    std::function<bool()> m_editing;
};

} // namespace vetra::spraying
