#include "canine_survey/bulletin/SampleEntryPage.h"

namespace vetra::canine_survey {

struct SampleEntryPage::Private
{
};

SampleEntryPage::SampleEntryPage(vetra::db::Database &, const vetra::framework::Session &,
                                 std::function<BulletinHeader()>, QStatusBar *, QWidget *parent)
    : QWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("TabSheet2"));
}

SampleEntryPage::~SampleEntryPage() { delete d; }

void SampleEntryPage::showBulletin() {}
void SampleEntryPage::clear() {}
void SampleEntryPage::startFirstSample() {}
bool SampleEntryPage::isEditing() const { return false; }

} // namespace vetra::canine_survey
