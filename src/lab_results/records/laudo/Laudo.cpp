/*
 * Builds the data and texts of the laboratory report pages for a list of sample keys. readLaudo
 * reads the server time and the technical lead once, then cuts the keys into batches. For each
 * batch it reads the samples, then the exams of only the samples found, then the laboratory rows
 * of their releasing users. Results are matched in memory by string keys, and pages come out in
 * the caller's order. laudoPage and the small text helpers then turn one LaudoSampleData into the
 * printed lines, with no database access.
 */
#include "lab_results/records/laudo/Laudo.h"

#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_results/records/laudo/PrintLog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QSet>

namespace vetra::lab_results {

namespace {

// Keys per statement: a district's largest print run (56 samples) reads in one batch. Far larger
// batches cost more to bind and plan than the statements they save (see bench/LaudoBench.cpp).
constexpr int batchSize = 60;

// Joins inquiry, district and trimmed sample code with "|", so a padded stored code still matches
// the code as requested. For example 12, 3000 and " A1 " give "12|3000|A1". Both readSamples (on
// insert) and readLaudo (on lookup) must build the key the same way.
QString sampleKey(const QVariant &numinca, const QVariant &numdistrito, const QString &codamostra)
{
    return QStringLiteral("%1|%2|%3").arg(numinca.toString(), numdistrito.toString(), codamostra.trimmed());
}

// Like sampleKey, but it also carries the bulletin number, so exams filed under another bulletin
// with the same sample code stay apart. readExams builds it from the exam row, and readLaudo
// builds it from the sample row.
QString examKey(const QVariant &numinca, const QVariant &numdistrito, const QVariant &numboletim,
                const QString &codamostra)
{
    return QStringLiteral("%1|%2|%3|%4").arg(numinca.toString(), numdistrito.toString(), numboletim.toString(),
                                             codamostra.trimmed());
}

// The named column as a string, through the field's own conversion.
QString text(vetra::db::Query &q, const char *name)
{
    return q.field(QString::fromLatin1(name)).asString();
}

// A SQL null becomes an invalid QVariant, so callers can test isNull(). readLaudo relies on this
// for respconfamostra to tell "no releaser" from a code.
QVariant value(vetra::db::Query &q, const char *name)
{
    const vetra::db::Field f = q.field(QString::fromLatin1(name));
    return f.isNull() ? QVariant() : f.asVariant();
}

// The sample rows of one batch of keys, by key.
QHash<QString, LaudoSampleData> readSamples(vetra::db::Database &db, const QList<LaudoSample> &batch)
{
    // Expects a non-empty batch, because the where clause is only written by the key loop below;
    // readLaudo never passes an empty one. The left joins keep a sample whose bulletin, district,
    // area or material row is missing, and those texts then read as empty.
    vetra::db::Query q(db);
    q.add(QStringLiteral("select a.codamostra, a.numinca, a.numdistrito, a.numboletim, substr(dis.Descricao, 7, 18) as descDistrito,"));
    q.add(QStringLiteral(" b.nrideaab, ar.DES_AREA_ABRN, a.numquart, b.catboletim, b.codlab, a.nompropri, a.desclograd,"));
    q.add(QStringLiteral(" a.numendprop, a.aptocomprop, a.nomecao, b.dtcoleta, b.dtentrega, a.tipolograd, a.dtconfamostra,"));
    q.add(QStringLiteral(" a.respconfamostra, mat.nome as material, a.caoSexo"));
    q.add(QStringLiteral("from zk740042 a"));
    q.add(QStringLiteral("left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito"
                         " and a.numboletim = b.numboletim)"));
    q.add(QStringLiteral("left join distrito dis on (a.numdistrito = dis.codJVX)"));
    q.add(QStringLiteral("left join padrao.AreaAbrang ar on (b.nrideaab = ar.COD_AREA_ABRN)"));
    q.add(QStringLiteral("left join tipo_amostra mat on (b.tipomat = mat.id_tipo_amostra)"));
    // One parenthesised triple per key, joined by "or", each with its own index-suffixed
    // parameters. Two keys give "where (…:pi0…:pd0…:pc0) or (…:pi1…:pd1…:pc1)".
    for (int i = 0; i < batch.size(); ++i) {
        const QString n = QString::number(i);
        q.add((i == 0 ? QStringLiteral("where ") : QStringLiteral("or "))
              + QStringLiteral("(a.numinca = :pi%1 and a.numdistrito = :pd%1 and a.codamostra = :pc%1)").arg(n));
        q.bind(QStringLiteral("pi") + n, batch.at(i).numinca);
        q.bind(QStringLiteral("pd") + n, batch.at(i).numdistrito);
        q.bind(QStringLiteral("pc") + n, batch.at(i).codamostra);
    }
    q.open();

    QHash<QString, LaudoSampleData> rows;
    // A key asked for twice yields one row here, since the hash keeps one entry per key; readLaudo
    // still prints it twice by looking it up once per request.
    for (q.first(); !q.eof(); q.next()) {
        LaudoSampleData s;
        s.numinca = q.field(QStringLiteral("numinca")).asInt();
        s.numdistrito = q.field(QStringLiteral("numdistrito")).asInt();
        s.numboletim = q.field(QStringLiteral("numboletim")).asInt();
        s.codamostra = text(q, "codamostra");
        // The catalogue's "1000 - D. S. NORTE" leaves a blank at character 7.
        s.descDistrito = text(q, "descDistrito").trimmed();
        s.nrideaab = value(q, "nrideaab");
        s.areaName = text(q, "DES_AREA_ABRN");
        s.numquart = text(q, "numquart");
        s.catboletim = text(q, "catboletim");
        s.codlab = text(q, "codlab");
        s.nompropri = text(q, "nompropri");
        s.tipolograd = text(q, "tipolograd");
        s.desclograd = text(q, "desclograd");
        s.numendprop = value(q, "numendprop");
        s.aptocomprop = text(q, "aptocomprop");
        s.nomecao = text(q, "nomecao");
        s.caoSexo = text(q, "caoSexo");
        s.material = text(q, "material");
        s.dtcoleta = value(q, "dtcoleta");
        s.dtentrega = value(q, "dtentrega");
        s.dtconfamostra = value(q, "dtconfamostra");
        s.respconfamostra = value(q, "respconfamostra");
        rows.insert(sampleKey(s.numinca, s.numdistrito, s.codamostra), s);
    }
    return rows;
}

// The exam rows of the samples found, by the sample's key, each list in Id_exame order. The whole
// key of the sample matches, so the exams' own index serves every group.
QHash<QString, QList<LaudoExam>> readExams(vetra::db::Database &db, const QList<LaudoSampleData> &batch)
{
    // Takes the rows actually found rather than the requested keys, because only those carry the
    // bulletin number the exam table needs.
    QHash<QString, QList<LaudoExam>> exams;
    if (batch.isEmpty())
        return exams;
    vetra::db::Query q(db);
    q.add(QStringLiteral("select a.Numinca, a.Numdistrito, a.Numboletim, a.Codamostra, b.nome, b.descricao, c.Numero_lote, c.Data_validade,"
                         " d.nome as metodo"));
    q.add(QStringLiteral("from exame a"));
    q.add(QStringLiteral("left join tipo_resultado b on (a.Id_Tipo_resultado = b.Id_Tipo_resultado)"));
    q.add(QStringLiteral("left join lote_exame c on (a.Id_lote_exame = c.Id_lote_exame)"));
    q.add(QStringLiteral("left join tipo_metodo_exame d on (a.Id_tipo_metodo_exame = d.id_tipo_metodo_exame)"));
    // The where lines are all added first, and "order by" is added only after them, so the clause
    // stays valid SQL. Binding happens in a separate pass with the same index suffixes.
    for (int i = 0; i < batch.size(); ++i) {
        const QString n = QString::number(i);
        q.add((i == 0 ? QStringLiteral("where ") : QStringLiteral("or "))
              + QStringLiteral("(a.Numinca = :pi%1 and a.Numdistrito = :pd%1 and a.Numboletim = :pb%1"
                               " and a.Codamostra = :pc%1)").arg(n));
    }
    for (int i = 0; i < batch.size(); ++i) {
        const QString n = QString::number(i);
        q.bind(QStringLiteral("pi") + n, batch.at(i).numinca);
        q.bind(QStringLiteral("pd") + n, batch.at(i).numdistrito);
        q.bind(QStringLiteral("pb") + n, batch.at(i).numboletim);
        q.bind(QStringLiteral("pc") + n, batch.at(i).codamostra);
    }
    q.add(QStringLiteral("order by a.Id_exame"));
    q.open();

    // Rows arrive in Id_exame order and are appended in turn, so each sample's list keeps that
    // order. laudoPage depends on this: the first exam fills block 0 and the second fills block 1.
    for (q.first(); !q.eof(); q.next()) {
        LaudoExam e;
        e.metodo = text(q, "metodo");
        e.numeroLote = text(q, "Numero_lote");
        e.dataValidade = value(q, "Data_validade");
        e.resultado = text(q, "nome");
        e.descricao = text(q, "descricao");
        exams[examKey(value(q, "Numinca"), value(q, "Numdistrito"), value(q, "Numboletim"), text(q, "Codamostra"))]
            .append(e);
    }
    return exams;
}

// The laboratory staff rows (Distrito = the laboratory's unit) of the releasing users, by code.
QHash<int, LaudoReleaser> readReleasers(vetra::db::Database &db, const QSet<int> &codes)
{
    // Skips the query when no sample has a releaser, which avoids an empty "in ()" list.
    QHash<int, LaudoReleaser> releasers;
    if (codes.isEmpty())
        return releasers;
    vetra::db::Query q(db);
    q.add(QStringLiteral("select z.cdauxsan, z.Nome, z.Escolaridade, z.CodigoConselho, z.nridedis,"
                         " c.Nome as NomeConselho, s.imagen"));
    q.add(QStringLiteral("from zk740006 z"));
    q.add(QStringLiteral("left join conselho c on (z.Id_conselho = c.Id_conselho)"));
    q.add(QStringLiteral("left join assinatura s on (s.cdauxsan = z.cdauxsan and s.nridedis = z.nridedis)"));
    q.add(QStringLiteral("where z.Distrito = :plaboratorio"));
    // The set's iteration order is arbitrary. That is harmless because each parameter name is just
    // the index into this list.
    const QList<int> list(codes.cbegin(), codes.cend());
    QStringList names;
    for (int i = 0; i < list.size(); ++i)
        names << QStringLiteral(":pc%1").arg(i);
    q.add(QStringLiteral("and z.cdauxsan in (") + names.join(QStringLiteral(", ")) + QLatin1Char(')'));
    q.bind(QStringLiteral("plaboratorio"), vetra::lab_intake::laboratoryUnit);
    for (int i = 0; i < list.size(); ++i)
        q.bind(QStringLiteral("pc%1").arg(i), list.at(i));
    q.open();
    // A code with no staff row in the laboratory's unit gets no entry, and its pages print
    // unsigned. If a staff row matches several signature rows, the one read last replaces the
    // earlier ones. An empty picture leaves assinatura as a null QImage.
    for (q.first(); !q.eof(); q.next()) {
        LaudoReleaser r;
        r.nome = text(q, "Nome");
        r.nomeConselho = text(q, "NomeConselho");
        r.codigoConselho = text(q, "CodigoConselho");
        r.escolaridade = text(q, "Escolaridade");
        const QByteArray picture = q.field(QStringLiteral("imagen")).asVariant().toByteArray();
        if (!picture.isEmpty())
            r.assinatura = QImage::fromData(picture);
        releasers.insert(q.field(QStringLiteral("cdauxsan")).asInt(), r);
    }
    return releasers;
}

// The lead is a staff row with nridedis 0, a council code, and ResponsavelTecnico equal to "SIM".
// With no match, found stays false and every text stays empty.
LaudoLead readLead(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select z.Nome, z.CodigoConselho, c.Nome as NomeConselho"));
    q.add(QStringLiteral("from zk740006 z"));
    q.add(QStringLiteral("left join conselho c on (z.Id_conselho = c.Id_conselho)"));
    q.add(QStringLiteral("where z.nridedis = 0 and z.CodigoConselho is not null and z.ResponsavelTecnico = :psim"));
    // The first one, the same on both engines.
    q.add(QStringLiteral("order by z.cdauxsan"));
    q.add(QStringLiteral("limit 1"));
    q.bind(QStringLiteral("psim"), QStringLiteral("SIM"));
    q.open();
    LaudoLead lead;
    if (q.isEmpty())
        return lead;
    lead.found = true;
    lead.nome = text(q, "Nome");
    lead.nomeConselho = text(q, "NomeConselho");
    lead.codigoConselho = text(q, "CodigoConselho");
    return lead;
}

// Built once on first call and returned by reference. laudoPage copies the list into each block.
const QStringList &firstReferences()
{
    static const QStringList lines{
        QStringLiteral("1 - REAGENTE: As que apresentarem duas linhas roxa/rosa, uma na área de controle (C) e outra na "
                       "área de teste (T)."),
        QStringLiteral("2 - NÃO REAGENTE: As que apresentarem uma linha roxa/rosa na área de controle (C) e nenhuma na "
                       "área teste (T)."),
        QStringLiteral("3 - INVÁLIDO: As que não apresentarem uma linha roxa/rosa na área de controle (C)."),
    };
    return lines;
}

const QStringList &secondReferences()
{
    static const QStringList lines{
        QStringLiteral("1 - REAGENTE: As que apresentarem densidade ótica igual ou superior ao Cut-Off."),
        QStringLiteral("2 - INDETERMINADO: As que apresentarem densidade ótica entre o Cut-Off e a faixa cinza."),
        QStringLiteral("3 - NÃO REAGENTE: As que apresentarem densidade ótica inferior ao Cut-Off."),
    };
    return lines;
}

} // namespace

// The server time and the lead are read once per call, whatever the number of keys.
LaudoData readLaudo(vetra::db::Database &db, const QList<LaudoSample> &samples)
{
    LaudoData data;
    data.serverNow = db.serverNow();
    data.lead = readLead(db);
    // With 130 keys the batches cover keys 0–59, 60–119 and 120–129. Each batch runs the sample
    // query, plus the exam and releaser queries only when there is something to look for.
    for (qsizetype start = 0; start < samples.size(); start += batchSize) {
        const QList<LaudoSample> batch = samples.mid(start, batchSize);
        const QHash<QString, LaudoSampleData> rows = readSamples(db, batch);
        const QHash<QString, QList<LaudoExam>> exams = readExams(db, rows.values());
        QSet<int> releasing;
        for (const LaudoSampleData &row : std::as_const(rows)) {
            if (!row.respconfamostra.isNull())
                releasing.insert(row.respconfamostra.toInt());
        }
        const QHash<int, LaudoReleaser> releasers = readReleasers(db, releasing);
        // Pages in the caller's order; a key asked for twice prints twice.
        for (const LaudoSample &key : batch) {
            // A key that matches no sample is skipped silently, so the result can have fewer pages
            // than keys.
            const auto found = rows.constFind(sampleKey(key.numinca, key.numdistrito, key.codamostra));
            if (found == rows.cend())
                continue;
            LaudoSampleData page = *found;
            page.exams = exams.value(examKey(page.numinca, page.numdistrito, page.numboletim, page.codamostra));
            if (!page.respconfamostra.isNull()) {
                const auto releaser = releasers.constFind(page.respconfamostra.toInt());
                if (releaser != releasers.cend())
                    page.releaser = *releaser;
            }
            data.samples.append(page);
        }
    }
    return data;
}

// The code is trimmed before lookup, so "AM " gives "AM - Amostral". A code not in the table, such
// as "RE", gives an empty string.
QString laudoCategoryText(const QString &catboletim)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("AM"), QStringLiteral("AM - Amostral")},
        {QStringLiteral("CE"), QStringLiteral("CE - Censitário")},
        {QStringLiteral("CP"), QStringLiteral("CP - Contra prova")},
        {QStringLiteral("DE"), QStringLiteral("DE - Denúncia")},
        {QStringLiteral("IN"), QStringLiteral("IN - Indeterminado")},
        {QStringLiteral("MO"), QStringLiteral("MO - Monitorar")},
        {QStringLiteral("RH"), QStringLiteral("RH - Raio humano")},
        {QStringLiteral("CA"), QStringLiteral("CA - Castração")},
    };
    return texts.value(catboletim.trimmed());
}

// Case and padding are ignored: "m " gives "MACHO". Any other value, blank included, gives an
// empty string.
QString laudoSexText(const QString &caoSexo)
{
    const QString sex = caoSexo.trimmed().toUpper();
    if (sex == QLatin1String("M"))
        return QStringLiteral("MACHO");
    if (sex == QLatin1String("F"))
        return QStringLiteral("FÊMEA");
    return {};
}

// With no lead found, the line still prints its fixed words around empty fields.
QString laudoLeadLine(const LaudoLead &lead, bool broken)
{
    const QString between = broken ? QStringLiteral("\n") : QStringLiteral(" - ");
    return QStringLiteral("Responsável Técnico: ") + lead.nome + between + lead.nomeConselho + QStringLiteral(": ")
           + lead.codigoConselho;
}

// Keeps only the first ten characters of printedDateTime's text for the server time.
QString laudoDateLine(const QDateTime &serverNow)
{
    return QStringLiteral("Trassunde ") + printedDateTime(serverNow).left(10) + QLatin1Char('.');
}

LaudoPage laudoPage(const LaudoSampleData &s)
{
    LaudoPage page;
    // A null nrideaab prints as nothing between "Área:" and "-". An unknown category prints as
    // empty after "Cat.:".
    page.sampleLine = s.descDistrito + QStringLiteral(", Área:") + s.nrideaab.toString() + QLatin1Char('-') + s.areaName
                      + QStringLiteral(", Quad.N°") + s.numquart + QStringLiteral(", Cat.:")
                      + laudoCategoryText(s.catboletim) + QStringLiteral(", Cód.Lab.:") + s.codlab;
    page.endereco = QStringLiteral("ENDEREÇO DO IMÓVEL: ") + s.tipolograd + QStringLiteral(": ") + s.desclograd
                    + QLatin1Char(' ') + s.numendprop.toString();
    // The complement and its ", " are added only when it is not blank, so an address without one
    // ends right after the number.
    if (!s.aptocomprop.trimmed().isEmpty())
        page.endereco += QStringLiteral(", ") + s.aptocomprop;
    page.endereco += QLatin1Char('.');
    page.proprietario = QStringLiteral("PROPRIETÁRIO: ") + s.nompropri;
    page.cao = QStringLiteral("NOME/CÓDIGO DO CÃO/SEXO: ") + s.nomecao + QStringLiteral(" / ") + s.codamostra
               + QStringLiteral(" / ") + laudoSexText(s.caoSexo);
    page.material = QStringLiteral("MATERIAL COLETADO: ") + s.material;
    page.coleta = QStringLiteral("DATA DA COLETA: ") + printedDateTime(s.dtcoleta);
    page.entrada = QStringLiteral("DATA DA ENTRADA/LABORATÓRIO: ") + printedDateTime(s.dtentrega);

    // Both blocks carry the releaser, and only the laboratory row of the releaser counts.
    const bool signs = !s.respconfamostra.isNull() && s.releaser && !s.releaser->nome.trimmed().isEmpty();
    // The title line depends only on the releaser row having a schooling text, not on signs. So a
    // releaser whose name is blank still shows a title but no name and no signature.
    const QString title = s.releaser && !s.releaser->escolaridade.trimmed().isEmpty() ? s.releaser->escolaridade
                                                                                       : QString();
    // Each block prints this line even when the sample has no confirmation date.
    const QString released = QStringLiteral("Exame conferido e liberado em ") + printedDateTime(s.dtconfamostra).left(10);
    // Exactly two blocks. Block 0 takes exam 0 and block 1 takes exam 1, so exams past the second
    // never print, and a sample with one exam leaves block 1 bare.
    for (int i = 0; i < 2; ++i) {
        LaudoBlock &block = page.blocks[i];
        block.heading = i == 0 ? QStringLiteral("MÉTODO: IMUNOCROMATOGRAFIA") : QStringLiteral("MÉTODO: ENSAIO IMUNOENZIMÁTICO");
        block.references = i == 0 ? firstReferences() : secondReferences();
        if (i < s.exams.size()) {
            const LaudoExam &exam = s.exams.at(i);
            block.kit = QStringLiteral("KIT: ") + exam.metodo + QStringLiteral(" LEISHMANIOSE VISCERAL CANINA");
            block.lote = QStringLiteral("LOTE: ") + exam.numeroLote;
            block.validade = QStringLiteral("VALIDADE: ") + printedDateTime(exam.dataValidade).left(10);
            block.resultado = QStringLiteral("RESULTADO: ") + exam.resultado + QStringLiteral(" - ") + exam.descricao;
        } else {
            // A missing exam prints its bare prefixes, the kit line too: never another page's kit.
            block.kit = QStringLiteral("KIT: ");
            block.lote = QStringLiteral("LOTE: ");
            block.validade = QStringLiteral("VALIDADE: ");
            block.resultado = QStringLiteral("RESULTADO: ");
        }
        block.liberado = released;
        block.titleLine = title;
        // Without signs, nameLine stays empty and assinatura stays a null QImage, so nothing
        // prints where the signature goes.
        if (signs) {
            block.nameLine = s.releaser->nome + QStringLiteral(" - ") + s.releaser->nomeConselho + QStringLiteral(": ")
                             + s.releaser->codigoConselho;
            block.assinatura = s.releaser->assinatura;
        }
    }
    return page;
}

} // namespace vetra::lab_results
