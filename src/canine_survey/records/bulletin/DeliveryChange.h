#pragma once
// A new delivery date typed over a stored bulletin's, as both bulletin screens judge it: a
// bulletin the laboratory already coded keeps its date unless the user may release it; a
// protocolled one may be detached from its protocol (BulletinProtocol::detach, with the save).

#include <QDate>
#include <QString>
#include <QVariant>

namespace vetra::canine_survey {

class DeliveryChange
{
public:
    enum class Verdict { Unchanged, LabCodeBlocks, MayDetach, Free };

    // releaser: the session's user may release bulletins (vNomeLiberador is set).
    static Verdict judge(const QDate &stored, const QDate &typed, const QVariant &numproto, const QVariant &codlab,
                         bool releaser);

    static QString labCodeBlocks()
    {
        return QStringLiteral("Não é possível fazer a alteração da data de entrega, código KOLVA já incorporado ao boletim");
    }
    static QString detachQuestion()
    {
        return QStringLiteral(
            "A data de entrega KOLVA foi alterada, deseja excluir o protocolo para as amostras deste boletim?");
    }
    static QString detached()
    {
        return QStringLiteral("Protocolo excluído, clique em atualizar para efetivar a mudança na data de entrega KOLVA");
    }
};

} // namespace vetra::canine_survey
