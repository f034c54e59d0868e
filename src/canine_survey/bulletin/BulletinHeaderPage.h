#pragma once
// The page "&Boletim diário" of the field bulletin: the header fields bound to the bulletin's row
// under the screen's tool bar, their exits (number taken, dates, delivery question and period,
// category sub-code), the chosen category's field rules and the header's checks before Gravar.
// The screen keeps the row's actions and asks the page for the key, the header and the checks.

#include "canine_survey/bulletin/SampleEntryPage.h"
#include "canine_survey/bulletin_parts/HeaderLookups.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbEdit;
class DbLookupCombo;
} // namespace vetra::ui

namespace vetra::canine_survey {

class CategoryChoice;

class BulletinHeaderPage : public QWidget
{
    Q_OBJECT
public:
    // How the screen refuses a field: the message plain, with the warning icon, or with the
    // field marked; each answers false.
    struct Refusals
    {
        std::function<bool(QWidget *, const QString &)> plain, warning, marked;
    };
    BulletinHeaderPage(vetra::db::Query &row, QWidget *toolBar, Refusals refusals, QWidget *parent = nullptr);
    ~BulletinHeaderPage() override;

    // The look-up lists and, once, the category list by the inquiry's type and the user's level.
    void openLists();
    // The row's category chosen in the list and its field rules, after the row moved.
    void showRow();
    // The chosen category's field rules: its material, dates and sub-code.
    void applyCategoryRules();
    QString category() const;
    // Chooses the category of code (none for an empty one) and applies its rules.
    void selectCategory(const QString &code);
    // No category chosen, the field rules left as they are.
    void clearCategory();

    // The shown bulletin's key as stored; numboletim 0 when the row is new or there is none.
    BulletinKey storedKey() const;
    // What the sample page reads of the header.
    BulletinHeader header() const;
    // The checks of Gravar in their order; the first failure refused, false.
    bool check();
    // The delivery date changed on a protocolled bulletin and the user chose to drop the
    // protocol: done with the save of the new date.
    bool detachProtocol() const { return m_detachProtocol; }
    void keepProtocol() { m_detachProtocol = false; }
    // The bulletin's number is another bulletin's: said on the number, which takes the focus.
    void refuseTakenNumber();

    void SpeedButton2Click();

    static bool isCentral();
    static int userDistrict();
    static int inquiry();

signals:
    void saveRequested();

private:
    void buildLayout(QWidget *toolBar);
    void stateChanged();
    void dbeBoletimExit();
    void dbeDataColetaExit();
    void dbeDataEntregaExit();
    // A typed date that does not convert: "Data invalida!" and the focus back; false then.
    bool typedDateValid(vetra::ui::DbEdit *edit);
    // The collection date against the delivery date, after a delivery date was left.
    void checkDeliveryPeriod();
    // The typed sub-code is a row of the chosen category's register for the user's district.
    bool codeRegistered();
    // The week of the collection date into the row, or its refusal on the date.
    bool weekWorkedOut();
    bool leaderChecked();

    vetra::db::Query &m_row;
    Refusals m_refuse;
    HeaderLists m_lists;
    std::unique_ptr<CategoryChoice> m_category;
    bool m_detachProtocol = false;

public:
    vetra::ui::DbEdit *dbeBoletim;
    vetra::ui::DbEdit *dbeCodArea;
    vetra::ui::DbLookupCombo *dblDesc_area;
    QComboBox *cbbCategoria;
    QLabel *lblCodCategoria;
    vetra::ui::DbEdit *dbeCodCategoria;
    vetra::ui::DbLookupCombo *dblMeterialColetado;
    QLabel *lblDataColeta;
    vetra::ui::DbEdit *dbeDataColeta;
    vetra::ui::DbEdit *dbeDataEntrega;
    vetra::ui::DbEdit *dbeSemanaEpidemiologica;
    vetra::ui::DbEdit *dbeCodACE1;
    vetra::ui::DbLookupCombo *dblNome_ACE1;
    vetra::ui::DbEdit *dbeCodACE2;
    vetra::ui::DbLookupCombo *dblNome_ACE2;
    vetra::ui::DbEdit *dbeCodACE3;
    vetra::ui::DbLookupCombo *dblNome_ACE3;
    QToolButton *SpeedButton2;
    vetra::ui::DbEdit *dbeCod_Encarregado;
    vetra::ui::DbLookupCombo *dblNome_encarregado;
    QComboBox *cbbSitBoletim;
    QPushButton *bmpGravarBoletimDiario;
};

} // namespace vetra::canine_survey
