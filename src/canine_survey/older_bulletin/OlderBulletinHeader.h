#pragma once
// The fields of the older daily bulletin (pnlCampos): the number, the area and staff codes with
// the names they look up, the dates, the situation, the category with its sub-code and the
// material, laid out with the screen's buttons beneath. It owns the fields' exits (the week of
// the collection date, the delivery question and period, the situation change that drops the
// samples, the sub-code), shows a stored row, checks the fields before OK and reads them typed.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBLookUpEdit;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db
namespace vetra::ui {
class DateEdit;
}

namespace vetra::canine_survey {

class CategoryChoice;
struct OlderBulletinFields;

class OlderBulletinHeader : public QWidget
{
    Q_OBJECT
public:
    // mode: the screen's open mode ("" for none); refuse: the screen's refusal of a field.
    OlderBulletinHeader(vetra::db::Database &db, std::function<QString()> mode,
                        std::function<bool(QWidget *, const QString &)> refuse, QWidget *parent);
    ~OlderBulletinHeader() override;

    // The data fields in tab order, the number apart.
    QList<QWidget *> dataFields() const;
    // The typed number under the inquiry of that session value.
    BulletinKey keyOf(const QString &inquiry) const;
    static int district();

    // When the screen first shows: the central level's categories and the materials.
    void fillLists();
    void showRecord(vetra::db::Query &q);
    // What the family does not empty: the week, the sub-code, the pending changes.
    void clear();
    // The sub-code emptied, its caption and edit shown for the chosen category.
    void showCodeCaption();
    // The sub-code (a hidden one emptied) and the checks of the fields.
    bool readyToSave();
    // The fields required in their order: at the first failure its message, focus, false.
    bool validate();
    // What OK writes; throws vetra::ui::ConversionError, naming the field, for a typed date that is
    // no day.
    OlderBulletinFields typedFields() const;

    // Applied with the next alteration (or deletion), in its transaction.
    bool deleteSamples() const { return m_deleteSamples; }
    bool detachProtocol() const { return m_detachProtocol; }
    void dropPending() { m_deleteSamples = m_detachProtocol = false; }
    // The material handed to the sample screen.
    QString material() const { return m_vTipoMat; }

private:
    void buildLayout();
    void txtDtColetaExit();
    void txtdtentregatesteExit();
    void txtsitboletimcExit();
    bool subCodeChecked();
    void info(const QString &text);

    vetra::db::Database &m_db;
    std::function<QString()> m_mode;
    std::function<bool(QWidget *, const QString &)> m_refuse;
    bool m_deleteSamples = false;
    bool m_detachProtocol = false;
    QString m_vTipoMat;
    std::unique_ptr<CategoryChoice> m_category;

    // A code edit, the name look-up it fills and the bulletin's column both show.
    struct CodedName
    {
        QLineEdit *code;
        TDBLookUpEdit *name;
        const char *column;
    };
    QList<CodedName> m_codedNames;

public:
    QLineEdit *txtBoletim;
    QLineEdit *txtArea;
    TDBLookUpEdit *txtdescarea;
    QComboBox *txtsitboletimc;
    vetra::ui::DateEdit *txtDtColeta;
    vetra::ui::DateEdit *txtdtentrega;
    QLineEdit *txtAgSanit1;
    TDBLookUpEdit *txtdescagsanit1;
    QLineEdit *txtAgSanit2;
    TDBLookUpEdit *txtdescagsanit2;
    QLineEdit *txtAgSanit3;
    TDBLookUpEdit *txtdescagsanit3;
    QLineEdit *txtSemEpi;
    QComboBox *txtcategoriac;
    QLabel *lblCodCategoria;
    QLineEdit *edtCodCategoria;
    QLineEdit *txtSup;
    TDBLookUpEdit *txtsupdesc;
    QComboBox *txtmatcoletac;
    QPushButton *btnamostra;
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;
};

} // namespace vetra::canine_survey
