#pragma once
// The laboratory report of a dog (laudo): what each page prints for a sample, read for a list of
// sample keys with a fixed number of queries, and the text rules of its lines.

#include "lab_results/records/laudo/LaudoRequest.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

// One exam as the report reads it (exame with its result, kit batch and method).
struct LaudoExam
{
    QString metodo;         // tipo_metodo_exame.nome
    QString numeroLote;     // lote_exame.Numero_lote
    QVariant dataValidade;  // lote_exame.Data_validade
    QString resultado;      // tipo_resultado.nome
    QString descricao;      // tipo_resultado.descricao
};

// The laboratory staff row of the user who released the result.
struct LaudoReleaser
{
    QString nome;
    QString nomeConselho;
    QString codigoConselho;
    QString escolaridade;
    QImage assinatura; // null without a signature picture
};

// The technical lead of the laboratory's header.
struct LaudoLead
{
    bool found = false;
    QString nome;
    QString nomeConselho;
    QString codigoConselho;
};

// One sample as the report's selection gives it.
struct LaudoSampleData
{
    int numinca = 0;
    int numdistrito = 0;
    int numboletim = 0;
    QString codamostra;
    QString descDistrito;   // characters 7 to 24 of the district's Descricao
    QVariant nrideaab;
    QString areaName;       // DES_AREA_ABRN of the standard street database
    QString numquart;
    QString catboletim;
    QString codlab;
    QString nompropri;
    QString tipolograd;
    QString desclograd;
    QVariant numendprop;
    QString aptocomprop;
    QString nomecao;
    QString caoSexo;
    QString material;
    QVariant dtcoleta;
    QVariant dtentrega;
    QVariant dtconfamostra;
    QVariant respconfamostra;
    QList<LaudoExam> exams;          // in Id_exame order
    std::optional<LaudoReleaser> releaser; // the releaser's laboratory row, when there is one
};

// Everything a print run shows: the pages in the order the caller asked for them (a key that
// matches no sample gives no page), the lead and the server's date.
struct LaudoData
{
    QList<LaudoSampleData> samples;
    LaudoLead lead;
    QDateTime serverNow;
};

// Reads the data of every page: the samples, their exams and their releasers in batches of keys
// (a few queries per batch), the lead and the server time once.
LaudoData readLaudo(vetra::db::Database &db, const QList<LaudoSample> &samples);

// One framed exam block as printed.
struct LaudoBlock
{
    QString heading;
    QString kit;
    QString lote;
    QString validade;
    QString resultado;
    QStringList references;
    QString liberado;
    QImage assinatura;
    QString nameLine;
    QString titleLine;
};

// The texts of one page.
struct LaudoPage
{
    QString sampleLine;
    QString endereco;
    QString proprietario;
    QString cao;
    QString material;
    QString coleta;
    QString entrada;
    LaudoBlock blocks[2];
};

// The rules that turn a sample's data into the printed texts.
QString laudoCategoryText(const QString &catboletim);
QString laudoSexText(const QString &caoSexo);
// "Responsável Técnico: <name> - <council>: <number>"; broken, the council and its number go on
// the next line instead of after " - ".
QString laudoLeadLine(const LaudoLead &lead, bool broken = false);
QString laudoDateLine(const QDateTime &serverNow);
LaudoPage laudoPage(const LaudoSampleData &sample);

} // namespace vetra::lab_results
