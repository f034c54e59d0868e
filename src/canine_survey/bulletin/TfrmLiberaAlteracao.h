#pragma once
// "336 - Liberar boletim para alteração.": releases a protocolled bulletin for alteration by its
// district until a limit date and time, and removes releases. Both need the special password,
// the central supervisor's, checked against its stored hash. Both are form actions of the
// pick-and-act family, listing the releases again.

#include "framework/PickActionScreen.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vetra::ui {
class DatePicker;
class TimePicker;
}

class TfrmLiberaAlteracao : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    static constexpr int formNumber = 336;

    explicit TfrmLiberaAlteracao(QWidget *parent = nullptr);

    void formShow();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void firstShown() override;
    void reload() override { formShow(); }

private:
    // Every release, as the server returns them.
    void listReleases();
    // The password, the district and bulletin, not listed yet, with samples.
    bool releaseChecks(int &numboletim, int &numdistrito);
    bool specialPasswordMissing();
    bool specialPasswordWrong();
    bool alreadyListed(int numboletim, int numdistrito) const;
    bool bulletinHasSamples(int numboletim, int numdistrito);
    void insertRelease(int numboletim, int numdistrito);

    QPlainTextEdit *Memo1;
    QLineEdit *mkeSenha;
    QComboBox *cbbDistrito;
    QLineEdit *mkeBoletim;
    vetra::ui::DatePicker *dtpDataLimite;
    vetra::ui::TimePicker *dtpMinuto;
    QPushButton *BitBtn1;
    QListWidget *cklBoletimLiberado;
    QPushButton *BitBtn2;
};
