/*
 * Configures the inquiry register for entomological inquiries in table ZK740056, with five
 * categories and no initial category. On becoming current it records only the inquiry's number and
 * description in the session.
 */
#include "registers/campaigns/TfrmINQENTO.h"

#include "framework/Session.h"

namespace {

vetra::registers::InquiryRegister::Inquiry entomologicalInquiry()
{
    // The column names are the upper-case ZK740056 names, in the order the Inquiry struct
    // requires. The lookup lists the number first, unlike its canine counterpart, and its last
    // flag is false.
    return {
        TfrmINQENTO::formTag,
        QStringLiteral("ZK740056   -   Inquérito Entomológico"),
        QStringLiteral("frmINQENTO"),
        {QStringLiteral("ZK740056"), QStringLiteral("NUM_IDTO_INQR_ENTL"),
         {QStringLiteral("DES_INQR_ENTL"), QStringLiteral("TIP_ENDM"), QStringLiteral("TIP_CATE"),
          QStringLiteral("DAT_INIC_INQR"), QStringLiteral("DAT_FIM_INQR")}},
        QStringLiteral("edtNum_Idto_Inqr_Ento"),
        {QStringLiteral("dleDes_Inqr_Ento"), 40, QStringLiteral("dbo.zk740056"), QStringLiteral("DES_INQR_ENTL"),
         {QStringLiteral("NUM_IDTO_INQR_ENTL"), QStringLiteral("TIP_ENDM"), QStringLiteral("TIP_CATE"),
          QStringLiteral("DAT_INIC_INQR"), QStringLiteral("DAT_FIM_INQR"), QStringLiteral("DES_INQR_ENTL")},
         QStringLiteral("NUM_IDTO_INQR_ENTL"), QStringLiteral("NUM_IDTO_INQR_ENTL"),
         QStringLiteral("edtNum_Idto_Inqr_Ento"), TDBLookUpEdit::foBetween, false},
        QStringLiteral("mseDat_Inic_Inqr_Ento"),
        QStringLiteral("mseDat_Fim_Inqr_Ento"),
        {QStringLiteral("Amostral"), QStringLiteral("Censitário"), QStringLiteral("Denúncia"),
         QStringLiteral("Raio Canino"), QStringLiteral("Raio Humano")},
        QString(),
        QStringLiteral("Descrição do Inquérito Entomológico inválida."),
        QStringLiteral("Número do Inquérito Entomológico não cadastrado."),
    };
}

} // namespace

TfrmINQENTO::TfrmINQENTO(QWidget *parent)
    : InquiryRegister(entomologicalInquiry(), parent)
{
}

void TfrmINQENTO::makeCurrent(const QString &number)
{
    vetra::framework::Session &s = vetra::framework::session();
    // No period is stored, so unlike on the canine screen the dates never reach the session.
    s.vNumIdtoInqrEntl = number;
    s.vDesInqrEntl = description();
}
