/*
 * Configures the inquiry register for canine inquiries in table ZK740040. When an inquiry becomes
 * current, it copies the inquiry's number, description and period into the session's
 * canine-inquiry values.
 */
#include "registers/campaigns/TfrmINQCAN.h"

#include "platform/ui/Formats.h"
#include "framework/Session.h"

namespace {

vetra::registers::InquiryRegister::Inquiry canineInquiry()
{
    // The table's five columns keep the order the Inquiry struct requires, with the description
    // first and the two days last. "Geral" is passed as the initial category.
    return {
        TfrmINQCAN::formTag,
        QStringLiteral("ZK740054   -   Inquérito Canino"),
        QStringLiteral("frmINQCAN"),
        {QStringLiteral("ZK740040"), QStringLiteral("numinca"),
         {QStringLiteral("descinca"), QStringLiteral("tipoinca"), QStringLiteral("catinca"),
          QStringLiteral("dtinicioinca"), QStringLiteral("dtfiminca")}},
        QStringLiteral("edtNum_Idto_Inqr_Cani"),
        {QStringLiteral("dleDes_Inqr_Cani"), 40, QStringLiteral("dbo.zk740040"), QStringLiteral("descinca"),
         {QStringLiteral("descinca"), QStringLiteral("numinca"), QStringLiteral("tipoinca"), QStringLiteral("catinca"),
          QStringLiteral("dtinicioinca"), QStringLiteral("dtfiminca")},
         QStringLiteral("numinca"), QStringLiteral("numinca"), QStringLiteral("edtNum_Idto_Inqr_Cani"),
         TDBLookUpEdit::foBetween, true},
        QStringLiteral("mseDat_Inic_Inqr_Cani"),
        QStringLiteral("mseDat_Fim_Inqr_Cani"),
        {QStringLiteral("Amostral"), QStringLiteral("Censitário"), QStringLiteral("Denúncia"), QStringLiteral("Raio Humano")},
        QStringLiteral("Geral"),
        QStringLiteral("Descrição de Inquérito Canino Inválida."),
        QStringLiteral("Número do Inquérito Canino não cadastrado."),
    };
}

} // namespace

TfrmINQCAN::TfrmINQCAN(QWidget *parent)
    : InquiryRegister(canineInquiry(), parent)
{
}

void TfrmINQCAN::makeCurrent(const QString &number)
{
    vetra::framework::Session &s = vetra::framework::session();
    // The days are formatted once, and the same strings go to every start and end slot and into
    // the title built from number, description, start and end.
    const QString start = vetra::ui::formatDate(startDay());
    const QString end = vetra::ui::formatDate(endDay());
    s.vNumInca = s.vNumInca2 = s.vNumInca3 = number;
    s.vDescInca = s.vDescInca2 = description();
    s.vDtInicioInca = s.vDtInicioInca2 = start;
    s.vDtFimInca = s.vDtFimInca2 = end;
    s.vTituloInquerito = vetra::framework::Session::tituloInquerito(number, description(), start, end);
}
