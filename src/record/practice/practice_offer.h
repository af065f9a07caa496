// The points "Practice from" offers: the shipped route's, then every five
// seconds of the best run's round, when there is a best run.
#pragma once

#include <optional>

#include "game/practice.h"
#include "record/best_run.h"

namespace sr {

struct PracticeChoices {
  Route bestRoute;  // the best run's points run on it
  PracticeOffer offer;
};

void OfferPractice(const std::optional<BestRun>& best, PracticeChoices& practice);

}  // namespace sr
