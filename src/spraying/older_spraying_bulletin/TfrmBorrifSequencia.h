#pragma once
// The older sequence screen: the sprayed houses ("sequências") of one bulletin, at most 14
// (letters "A" to "N"), keyed one at a time in the mode style of the bit-button registers. The
// bulletin's situation decides which fields a house needs.

#include "framework/HandOver.h"
#include "framework/ModeButtonScreen.h"
#include "spraying/records/bulletins/OlderSprayingBulletin.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vetra::db {
class Database;
}
namespace vetra::registers {
struct StreetHandBack;
}

class TfrmBorrifSequencia : public vetra::framework::ModeButtonScreen,
                            public vetra::framework::Receives<vetra::spraying::OlderBulletinForHouses>
{
    Q_OBJECT

public:
    static constexpr int formTag = 47;

    explicit TfrmBorrifSequencia(QWidget *parent = nullptr);
    ~TfrmBorrifSequencia() override;

    void receive(const vetra::spraying::OlderBulletinForHouses &bulletin) override;
    // The main window's "&Atividade de Campo": asks for the bulletin and takes it in; false when
    // the user gave up or the bulletin does not exist (the screen is not shown then).
    bool askBulletin();
    bool hasBulletin() const { return m_bulletin.key.numbole > 0; }

protected:
    void firstShown() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    // The house shown, read again by its sequence.
    void readRowAgain() override;

private:
    void btnincluirClick();
    void CarregaSequencia(const QString &mode);
    void showHouse(const QString &code);
    void leaveAfterLastInsert(bool close);
    void txtnumquatExit();
    void txtquacargExit();
    void sampleExit();
    void streetCodeEnter();
    void streetNameEnter();
    void takeStreet(const vetra::registers::StreetHandBack &street);
    void setSampleLooks(bool editable);
    bool namesSample() const;
    vetra::spraying::BulletinKey key() const;
    vetra::spraying::OlderHouse houseOf() const;
    QString districtDigit() const;

    QLineEdit *txtnumbole;
    QLineEdit *txtseqbole;
    QLineEdit *txtnumquat;
    QLineEdit *txtnomprop;
    QLineEdit *txtcodlogr;
    QLineEdit *txtseqlogr;
    QLineEdit *txttiplogr;
    QLineEdit *txtdeslogr;
    QLineEdit *txtnumende;
    QLineEdit *txtnumapto;
    QLineEdit *txtquacarg;
    QComboBox *txtproutil;
    QComboBox *txtuniborr;
    QComboBox *txtmotirec;
    QLineEdit *txtobsborr;
    QLineEdit *txtcodamp;
    QComboBox *dblInquerito;
    QLineEdit *edtCodCadastravel;

    vetra::db::Database &m_db;
    vetra::spraying::OlderBulletinForHouses m_bulletin;
};
