#pragma once
// The laboratory-result screens in the screen registry, and what they share.

namespace vetra::db {
class Database;
}
namespace vetra::framework {
class ScreenRegistry;
}
namespace vetra::ui {
class DatasetActions;
}

namespace vetra::lab_results {

void registerLabResultsScreens(vetra::framework::ScreenRegistry &registry);

// A user who is neither of the laboratory nor of the central level neither inserts, changes
// nor deletes on a laboratory screen.
void limitWritesToLaboratory(vetra::ui::DatasetActions &actions, vetra::db::Database &db);

} // namespace vetra::lab_results
