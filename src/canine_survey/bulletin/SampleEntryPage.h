#pragma once
// The page "&Atividade de campo" of the field bulletin: the dog samples of the bulletin shown in
// the header, with their collars, address and, where the district types them, field exams.

#include "canine_survey/bulletin/SampleParts.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QStatusBar;

namespace vetra::db {
class Database;
}
namespace vetra::framework {
struct Session;
}

namespace vetra::canine_survey {

// What the page reads from the header when it starts and saves a sample.
struct BulletinHeader
{
    BulletinKey key;          // numboletim 0: no bulletin shown
    QVariant leader;          // numsuperv as typed (null: none)
    QString leaderName;       // the team leader's name shown in the header
    QDate collection;         // dtcoleta
    QString category;         // the two letters of the chosen category
    QVariant material;        // tipomat
    QVariant area;            // nrideaab
};

class SampleEntryPage : public QWidget
{
    Q_OBJECT
public:
    SampleEntryPage(vetra::db::Database &db, const vetra::framework::Session &session,
                    std::function<BulletinHeader()> header, QStatusBar *status, QWidget *parent = nullptr);
    ~SampleEntryPage() override;

    // The header moved to a bulletin (or to none): load its samples.
    void showBulletin();
    // A new bulletin is being entered: no samples.
    void clear();
    // Novo of the first sample, after a new bulletin was saved.
    void startFirstSample();
    // A sample is being inserted or altered.
    bool isEditing() const;

    // The group "Resultado": placed in the page and called at the page's fixed points. Without
    // one the page saves no exams, as for a district that does not type them.
    void attachExamPart(SampleExamPart *part, QWidget *group);
    // The address controls, the sample row, the header's area and the status panel, for the
    // address look-ups.
    SampleAddressFields addressFields();

signals:
    // After a sample was saved the user asked for a new bulletin, or the fifteenth sample ended
    // this one: the header starts a new bulletin copying the current one, selecting its
    // category again only when selectCategory.
    void nextBulletinRequested(bool selectCategory);

private:
    struct Private;
    Private *d = nullptr;
};

} // namespace vetra::canine_survey
