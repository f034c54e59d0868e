#pragma once
// "032 - ULQX0018 - Envelopes": prints the result sheets of one bulletin, or of every bulletin of
// one protocol, of a district in the current inquiry. District users print only their own
// district's sheets.

#include "framework/ReportSelection.h"
#include "lab_intake/records/tracking/TrackingSheets.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;

class TfrmEnvelopes : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    static constexpr int formNumber = 32;

    explicit TfrmEnvelopes(QWidget *parent = nullptr);

    // "0000 - NEBU CENTRAL / CCZ", then the nine health districts.
    static QStringList districtItems();

    void FormShow();

    // The district the sheets are read for.
    int district() const;

protected:
    void firstShown() override;
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    // The sheets the choice on screen selects; nullopt when a check refused it (message shown).
    std::optional<vetra::lab_intake::ResultSheets> chosenSheets(const vetra::framework::ReportFilter &filter);

    QComboBox *cbxdistrito;
    QRadioButton *radioboletim;
    QRadioButton *radioprotocolo;
    QLineEdit *txtboletim;
    QLineEdit *txtprotocolo;
};
