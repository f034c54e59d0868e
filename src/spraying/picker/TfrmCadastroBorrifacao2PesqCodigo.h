#pragma once
// The register rows a spraying bulletin of the categories "AM", "CE" or "RH" names: sampling
// areas, census areas or human-case radii of the district in the canine inquiry of the current
// insecticide operation. "&OK" hands the chosen row's code back (null with no row) and closes.
// The bulletin screen shows it without blocking itself.

#include "framework/HandOver.h"
#include "framework/SearchScreen.h"
#include "spraying/records/bulletins/RegisterPicker.h"

#include <QVariant>
#include <functional>

class QPushButton;

namespace vetra::spraying {
// What the picker is opened with: the category as the bulletin's list shows it, and where the
// chosen code goes.
struct RegisterCodePick
{
    QString category;
    std::function<void(const QVariant &code)> chosen;
};
} // namespace vetra::spraying

class TfrmCadastroBorrifacao2PesqCodigo : public vetra::framework::SearchScreen,
                                          public vetra::framework::Receives<vetra::spraying::RegisterCodePick>
{
    Q_OBJECT

public:
    explicit TfrmCadastroBorrifacao2PesqCodigo(QWidget *parent = nullptr);
    ~TfrmCadastroBorrifacao2PesqCodigo() override;

    void receive(const vetra::spraying::RegisterCodePick &pick) override;
    // Lists the rows of the category's register (none for another category).
    void setCategory(const QString &category);
    void setOnChosen(std::function<void(const QVariant &)> chosen) { m_chosen = std::move(chosen); }

    vetra::db::Query &qryCodCadastravel() { return results(); }
    vetra::ui::DbGrid *dbgPrincipal;
    QPushButton *BitBtn1;

private:
    void BitBtn1Click();

    vetra::spraying::CategoryRegister m_register{};
    std::function<void(const QVariant &)> m_chosen;
};
