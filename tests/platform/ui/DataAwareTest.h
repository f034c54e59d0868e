#pragma once
// A fresh SQLite database with a small register of animals and a species list, for the
// data-aware control tests.

#include "support/TestDatabase.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace vetra::test {

class DataAwareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db = TestDatabase::sqlite();
        db().execDirect(QStringLiteral("CREATE TABLE Especie (CodEspecie INTEGER NOT NULL PRIMARY KEY, Nome VARCHAR(30) NOT NULL)"));
        db().execDirect(QStringLiteral(
            "CREATE TABLE Animal (Cod INTEGER NOT NULL PRIMARY KEY, Nome VARCHAR(40), Nascimento DATE, Peso NUMERIC(6,2), "
            "Castrado VARCHAR(1), Vacinado INTEGER, Porte VARCHAR(1), CodEspecie INTEGER, Foto BLOB, Obs VARCHAR(250), "
            "Registro TIMESTAMP)"));
        especie(1, QStringLiteral("CANINA"));
        especie(2, QStringLiteral("FELINA"));
        especie(3, QStringLiteral("EQUINA"));
        animal(1, QStringLiteral("REX"), QDate(2020, 3, 15), 12.5, QStringLiteral("S"), 1, QStringLiteral("G"), 1);
        animal(2, QStringLiteral("MIAU"), QDate(2021, 11, 2), 4.25, QStringLiteral("N"), 0, QStringLiteral("P"), 2);
        animal(3, QStringLiteral("TROVÃO"), QDate(2019, 1, 31), 350.0, QStringLiteral("N"), 1, QStringLiteral("G"), 3);
    }

    void TearDown() override
    {
        m_form.reset();
        m_db.reset();
    }

    db::Database &db() { return m_db->db(); }

    // The register's query, with its update statements, not yet open.
    std::unique_ptr<db::Query> animals()
    {
        auto q = std::make_unique<db::Query>(db());
        q->setSql(QStringLiteral("select * from Animal order by Cod"));
        q->setInsertSql(QStringLiteral(
            "insert into Animal (Cod, Nome, Nascimento, Peso, Castrado, Vacinado, Porte, CodEspecie, Foto, Obs, Registro) "
            "values (:Cod, :Nome, :Nascimento, :Peso, :Castrado, :Vacinado, :Porte, :CodEspecie, :Foto, :Obs, :Registro)"));
        q->setModifySql(QStringLiteral(
            "update Animal set Cod = :Cod, Nome = :Nome, Nascimento = :Nascimento, Peso = :Peso, Castrado = :Castrado, "
            "Vacinado = :Vacinado, Porte = :Porte, CodEspecie = :CodEspecie, Foto = :Foto, Obs = :Obs, Registro = :Registro "
            "where Cod = :OLD_Cod"));
        q->setDeleteSql(QStringLiteral("delete from Animal where Cod = :OLD_Cod"));
        return q;
    }

    // A column of one animal as the database holds it, read with a query of its own.
    QVariant stored(int cod, const QString &column)
    {
        db::Query q(db());
        q.setSql(QStringLiteral("select * from Animal where Cod = :cod"));
        q.bind(QStringLiteral("cod"), cod);
        q.open();
        EXPECT_EQ(q.recordCount(), 1) << "animal " << cod;
        return q.isEmpty() ? QVariant() : q.field(column).asVariant();
    }

    // A control of the test's window (created on first use), found later by its name.
    template <typename T>
    T *add(const QString &objectName)
    {
        if (!m_form) {
            m_form = std::make_unique<QWidget>();
            new QVBoxLayout(m_form.get());
        }
        auto *w = new T(m_form.get());
        w->setObjectName(objectName);
        m_form->layout()->addWidget(w);
        return w;
    }

    // Shows the window and waits until it is active, so its controls take focus and keys.
    QWidget *showForm()
    {
        m_form->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        return m_form.get();
    }

    // Drops the window and its controls (for table cases that each build their own).
    void closeForm() { m_form.reset(); }

private:
    void especie(int cod, const QString &nome)
    {
        db::Query q(db());
        q.setSql(QStringLiteral("insert into Especie (CodEspecie, Nome) values (:c, :n)"));
        q.bind(QStringLiteral("c"), cod);
        q.bind(QStringLiteral("n"), nome);
        q.exec();
    }

    void animal(int cod, const QString &nome, const QDate &nascimento, double peso, const QString &castrado, int vacinado,
                const QString &porte, int especie)
    {
        db::Query q(db());
        q.setSql(QStringLiteral("insert into Animal (Cod, Nome, Nascimento, Peso, Castrado, Vacinado, Porte, CodEspecie) "
                                "values (:cod, :nome, :nasc, :peso, :castrado, :vacinado, :porte, :especie)"));
        q.bind(QStringLiteral("cod"), cod);
        q.bind(QStringLiteral("nome"), nome);
        q.bind(QStringLiteral("nasc"), nascimento);
        q.bind(QStringLiteral("peso"), peso);
        q.bind(QStringLiteral("castrado"), castrado);
        q.bind(QStringLiteral("vacinado"), vacinado);
        q.bind(QStringLiteral("porte"), porte);
        q.bind(QStringLiteral("especie"), especie);
        q.exec();
    }

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QWidget> m_form;
};

} // namespace vetra::test
