#pragma once
// The group "Resultado:" of the older sample screen: the method, kit batch and result of the
// rapid exam, narrowed as they are entered (methods by the bulletin's material and the sample's
// district, batches by method and district, results by method). It only looks values up: no
// save writes them. It declares the exits of its fields on the screen it is made on.

#include "canine_survey/older_samples/ExitLatch.h"

#include <QGroupBox>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::canine_survey {

class OlderSampleResults : public QGroupBox
{
    Q_OBJECT

public:
    struct Sample
    {
        std::function<QString()> code;     // the typed sample code
        std::function<QString()> material; // the bulletin's id_tipo_amostra; empty: no methods
        std::function<bool()> editing;     // a sample is being added or changed
        QWidget *codeField = nullptr;      // where the code is typed
    };
    // busy: the screen's latch of its exits, which these exits share. Made from the screen's
    // constructor, so the exits run only while the screen is whole, as its own do.
    OlderSampleResults(vetra::db::Database &db, Sample sample, bool &busy, QWidget *parent);

    // The methods of the material for the sample's district, into both method lists.
    void fillMethods();
    void clear();

    // Leaving the method: its batches (one is taken, several are offered) and results.
    void cbbMetodoExit();
    // Leaving the batch: it must be registered for the district and method.
    void mkeLoteExit();
    // The button beside the batch: the batches of the method to choose from.
    void BitBtn3Click();

    QComboBox *cbbMetodo;
    QLineEdit *mkeLote;
    QPushButton *BitBtn3;
    QComboBox *cbbResultado;
    QComboBox *cbbSegundaColeta;

private:
    // The laboratory's district of the sample: its code's digit and "000".
    int district() const;
    void batchQuery(vetra::db::Query &q, const QString &methodItem);
    void openBatches(const QString &methodItem);
    void refreshResults(const QString &methodItem);

    vetra::db::Database &m_db;
    Sample m_sample;
    bool &m_busy;
};

} // namespace vetra::canine_survey
