/*
 * Registers the screens of every subsystem into the one registry it is given, by calling each
 * subsystem's own registration function in turn. Nothing is stored here, and no screen is built
 * here. The registry is passed by reference, so each call adds to the same object the caller
 * passed in. Several subsystems have headers with the same file name, such as PrintingScreens.h,
 * ExportScreens.h and BulletinScreens.h. Their functions are kept apart by their namespaces.
 */
#include "app/AllScreens.h"

#include "canine_survey/bulletin/BulletinScreens.h"
#include "canine_survey/human_cases/HumanCaseScreens.h"
#include "canine_survey/older_samples/OlderSamplesScreens.h"
#include "canine_survey/older_bulletin/OlderBulletinScreens.h"
#include "canine_survey/printing/PrintingScreens.h"
#include "canine_survey/search/SearchScreens.h"
#include "collars/areas/AreaScreens.h"
#include "collars/batches/BatchScreens.h"
#include "collars/distribution/DistributionScreens.h"
#include "collars/operations/OperationScreens.h"
#include "collars/planning/PlanningScreens.h"
#include "collars/receipt/ReceiptScreens.h"
#include "lab_intake/LabIntakeScreens.h"
#include "lab_intake/control_centre_dogs/CczPositivesScreens.h"
#include "lab_intake/lookups/LookupsScreens.h"
#include "lab_intake/older_protocols/OlderProtocolsScreens.h"
#include "lab_intake/result_list/ResultListScreens.h"
#include "lab_intake/sample_control/SampleControlScreens.h"
#include "lab_intake/printing/PrintingScreens.h"
#include "lab_intake/protocols/ProtocolScreens.h"
#include "lab_intake/quota/QuotaScreens.h"
#include "lab_intake/quota_table/QuotaTableScreens.h"
#include "lab_intake/reception/ReceptionScreens.h"
#include "lab_intake/inquiry_reports/RicScreens.h"
#include "lab_intake/sheets/SheetsScreens.h"
#include "lab_intake/tracking/TrackingScreens.h"
#include "lab_results/LabResultsScreens.h"
#include "lab_results/config/ResultConfigScreens.h"
#include "lab_results/dog_history/DogHistoryScreens.h"
#include "lab_results/export/ExportScreens.h"
#include "lab_results/entry/EntryScreens.h"
#include "lab_results/laudo/LaudoScreens.h"
#include "lab_results/quality/QualityScreens.h"
#include "lab_results/performance/PerformanceScreens.h"
#include "lab_results/monthly/MonthlyScreens.h"
#include "lab_results/private_exams/PrivateExamsScreens.h"
#include "lab_results/release/ReleaseScreens.h"
#include "lab_results/inquiry_statistics/RicLabScreens.h"
#include "lab_results/control_centre/CczScreens.h"
#include "lab_results/older_entry/OlderEntryScreens.h"
#include "lab_results/older_laudo/OlderLaudoScreens.h"
#include "lab_results/sample_reports/SampleReportsScreens.h"
#include "larval/survey/SurveyScreens.h"
#include "larval/blocks/BlocksScreens.h"
#include "larval/browsing/BrowsingScreens.h"
#include "larval/reports/LarvalReportsScreens.h"
#include "larval/treatment/TreatmentScreens.h"
#include "larval/export/ExportScreens.h"
#include "larval/statistics/StatisticsScreens.h"
#include "larval/archiving/ArchivingScreens.h"
#include "registers/RegistersScreens.h"
#include "shell/ShellScreens.h"
#include "spraying/catalogues/CataloguesScreens.h"
#include "spraying/bulletin/BulletinScreens.h"
#include "spraying/items/ItemsScreens.h"
#include "spraying/older_spraying_bulletin/OlderScreens.h"
#include "spraying/search/SearchScreens.h"
#include "spraying/productivity/ProductivityScreens.h"
#include "spraying/bonus/BonusScreens.h"
#include "spraying/entry/EntryScreens.h"
#include "spraying/picker/PickerScreens.h"
#include "spraying/oldersearch/OlderSearchScreens.h"
#include "spraying/olderexport/OlderExportScreens.h"
#include "spraying/tablecopy/SprayingTableCopy.h"

namespace vetra::app {

// Makes sixty-four calls with no branching and no return value. A subsystem left out of this list
// never reaches the registry, even if its header is included above. Any exception thrown by one
// call stops the calls that follow it.
void registerAllScreens(vetra::framework::ScreenRegistry &registry)
{
    // The shell and the general registers come first, ahead of the field and laboratory
    // subsystems.
    vetra::shell::registerShellScreens(registry);
    vetra::registers::registerScreens(registry);
    // Canine survey: bulletins, human cases, older samples, search, printing and older bulletins.
    // registerPrintingScreens here is the canine_survey one. The lab_intake function with the same
    // name is called further down.
    vetra::canine_survey::registerBulletinScreens(registry);
    vetra::canine_survey::registerHumanCaseScreens(registry);
    vetra::canine_survey::registerOlderSamplesScreens(registry);
    vetra::canine_survey::registerSearchScreens(registry);
    vetra::canine_survey::registerPrintingScreens(registry);
    vetra::canine_survey::registerOlderBulletinScreens(registry);
    // Laboratory intake: its main screens, then protocols, quota, reception, sheets, tracking,
    // lookups and the other intake registers. registerQuotaScreens and registerQuotaTableScreens
    // come from separate headers and are both called.
    vetra::lab_intake::registerLabIntakeScreens(registry);
    vetra::lab_intake::registerCczPositivesScreens(registry);
    vetra::lab_intake::registerPrintingScreens(registry);
    vetra::lab_intake::registerProtocolScreens(registry);
    vetra::lab_intake::registerQuotaScreens(registry);
    vetra::lab_intake::registerReceptionScreens(registry);
    vetra::lab_intake::registerSheetsScreens(registry);
    vetra::lab_intake::registerTrackingScreens(registry);
    vetra::lab_intake::registerQuotaTableScreens(registry);
    vetra::lab_intake::registerRicScreens(registry);
    vetra::lab_intake::registerOlderProtocolsScreens(registry);
    vetra::lab_intake::registerLookupsScreens(registry);
    vetra::lab_intake::registerResultListScreens(registry);
    vetra::lab_intake::registerSampleControlScreens(registry);
    // Laboratory results: entry, laudo, release, quality, monthly figures, export, the older entry
    // and laudo screens, and the sample reports.
    vetra::lab_results::registerLabResultsScreens(registry);
    vetra::lab_results::registerResultConfigScreens(registry);
    vetra::lab_results::registerEntryScreens(registry);
    vetra::lab_results::registerLaudoScreens(registry);
    vetra::lab_results::registerReleaseScreens(registry);
    vetra::lab_results::registerDogHistoryScreens(registry);
    vetra::lab_results::registerQualityScreens(registry);
    vetra::lab_results::registerPerformanceScreens(registry);
    vetra::lab_results::registerMonthlyScreens(registry);
    vetra::lab_results::registerExportScreens(registry);
    vetra::lab_results::registerRicLabScreens(registry);
    vetra::lab_results::registerPrivateExamsScreens(registry);
    vetra::lab_results::registerCczScreens(registry);
    vetra::lab_results::registerOlderLaudoScreens(registry);
    vetra::lab_results::registerOlderEntryScreens(registry);
    vetra::lab_results::registerSampleReportsScreens(registry);
    // Collars: distribution, operations, areas, planning, receipt and batches.
    vetra::collars::registerDistributionScreens(registry);
    vetra::collars::registerOperationScreens(registry);
    vetra::collars::registerAreaScreens(registry);
    vetra::collars::registerPlanningScreens(registry);
    vetra::collars::registerReceiptScreens(registry);
    vetra::collars::registerBatchScreens(registry);
    // Larval subsystem. registerExportScreens here is the larval one, and the lab_results function
    // with the same name is the call above.
    vetra::larval::registerSurveyScreens(registry);
    vetra::larval::registerLarvalReportsScreens(registry);
    vetra::larval::registerBrowsingScreens(registry);
    vetra::larval::registerBlocksScreens(registry);
    vetra::larval::registerTreatmentScreens(registry);
    vetra::larval::registerExportScreens(registry);
    vetra::larval::registerStatisticsScreens(registry);
    vetra::larval::registerArchivingScreens(registry);
    // Spraying: catalogues, bulletins, items, search, productivity, bonus, entry, picker, and the
    // older search and export screens.
    vetra::spraying::registerCataloguesScreens(registry);
    vetra::spraying::registerBulletinScreens(registry);
    vetra::spraying::registerItemsScreens(registry);
    vetra::spraying::registerOlderScreens(registry);
    vetra::spraying::registerSearchScreens(registry);
    vetra::spraying::registerProductivityScreens(registry);
    vetra::spraying::registerBonusScreens(registry);
    vetra::spraying::registerEntryScreens(registry);
    vetra::spraying::registerPickerScreens(registry);
    vetra::spraying::registerOlderSearchScreens(registry);
    vetra::spraying::registerOlderExportScreens(registry);
    // The only call whose declaration comes from a header not named after screens,
    // SprayingTableCopy.h.
    vetra::spraying::registerTableCopyScreens(registry);
}

} // namespace vetra::app
