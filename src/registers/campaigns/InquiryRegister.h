#pragma once
// The inquiry registers (canine, entomological): number, description, endemic disease,
// category and period over one inquiry table. The two differ only in their table, names,
// texts and what becoming current means.

#include "registers/campaigns/CampaignRegister.h"

class QComboBox;

namespace vetra::registers {

class InquiryRegister : public CampaignRegister
{
    Q_OBJECT

public:
    struct Inquiry
    {
        int formNumber = 0;
        QString caption;
        QString objectName;
        // Columns in this order: description, endemic disease, category, start, end.
        Table table;
        QString numberName;
        Lookup description;
        QString startName;
        QString endName;
        QStringList categories;
        QString initialCategory;
        QString descriptionInvalid;
        QString notFound;
    };

protected:
    InquiryRegister(const Inquiry &inquiry, QWidget *parent);

    QString description() const;
    QDate startDay() const;
    QDate endDay() const;

    void DesabilitaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    QVariantList columnValues() override;
    void showRecord(vetra::db::Query &query) override;

private:
    Inquiry m_inquiry;
    QLineEdit *m_number;
    QComboBox *m_endemia;
    QComboBox *m_categoria;
    TDBLookUpEdit *m_description;
    vetra::ui::DatePicker *m_start;
    vetra::ui::DatePicker *m_end;
};

} // namespace vetra::registers
