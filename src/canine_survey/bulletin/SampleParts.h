#pragma once
// The parts of the sample page that live in classes of their own: the field exam group, which
// only some districts type, and the address look-ups. The page owns the sample row and calls
// them at fixed points; the exam row is written inside the page's save transaction.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QComboBox;
class QAbstractButton;
class QLineEdit;

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::canine_survey {

// The categories the animal-control centre files a sample under, older and current screens alike.
inline const QStringList &centreCategories()
{
    static const QStringList codes{QStringLiteral("CA"), QStringLiteral("OC"), QStringLiteral("RC"), QStringLiteral("AD")};
    return codes;
}

struct SampleKey
{
    BulletinKey bulletin;
    QString codamostra;
};

// The group "Resultado" (grbResultado) of the sample page.
class SampleExamPart
{
public:
    virtual ~SampleExamPart() = default;

    // The district types exams in the field (digita_result_distrito). When false the group is
    // disabled and none of check/write is called.
    virtual bool typesExams() const = 0;
    // The bulletin's first material, which narrows the method list.
    virtual void setBulletinMaterial(const QVariant &tipomat) = 0;
    // The shown sample changed: load its exam row; nullopt empties the group.
    virtual void load(const std::optional<SampleKey> &sample) = 0;
    // Novo of a sample: a pending new exam row dated with the bulletin's collection date.
    virtual void startNew(const QDate &collection) = 0;
    // Alterar of a sample: edit its exam row, or start one when it has none.
    virtual void beginEdit() = 0;
    // Cancelar: drop what is pending.
    virtual void cancel() = 0;
    // The exam checks, in their order, after the sample's own. False when one refused
    // (message shown, focus on the field).
    virtual bool check() = 0;
    // Writes the pending exam row of the sample inside the caller's open transaction; the key
    // of a new row comes from insertWithNextKey. Throws DbError on failure.
    virtual void write(vetra::db::Database &db, const SampleKey &sample, const QDateTime &serverTime, int user) = 0;
    // After the caller's commit: nothing pending any more. After a rollback the row stays as typed.
    virtual void committed() = 0;
};

// The address controls of the sample page the look-ups read and clear, and the row behind them.
struct SampleAddressFields
{
    vetra::db::Query *sample = nullptr; // qrySequencia
    QLineEdit *setor = nullptr;         // dbeSetor
    QLineEdit *quadra = nullptr;        // dbeQuadra
    QAbstractButton *localizaQuadra = nullptr; // bmpLocalizaQuadra
    QLineEdit *proprietario = nullptr;  // dbeProprietario
    QLineEdit *codLograd = nullptr;     // dbeCodLograd
    QLineEdit *seqLograd = nullptr;     // dbeSeqLograd
    QComboBox *tipoLograd = nullptr;    // dblTipoLograd
    QLineEdit *descLograd = nullptr;    // dbeDescLograd
    QLineEdit *numImovel = nullptr;     // dbeNumImovel
    QLineEdit *complemento = nullptr;   // dbeComplemento
    QLineEdit *nomeCao = nullptr;       // dbeNomeCao
    QComboBox *sexoCao = nullptr;       // dbcSexoCao
    // The bulletin's area (nrideaab) shown in the header.
    std::function<QVariant()> area;
    // The first panel of the screen's status bar.
    std::function<void(const QString &)> status;
};

} // namespace vetra::canine_survey
