/*
 * Turns the mediation records into text: readable forms for logs and a JSON-shaped one for
 * impressions. Records with a revenue share one formatter, so an amount reads the same in each
 * form.
 */
#include "engine/sdk/MediationRecords.h"

#include <cstdio>

namespace engine {
namespace {

std::string Revenue(const std::optional<double>& revenue) {
    // A missing revenue stays distinct from zero, which prints as "0".
    if (!revenue) return "null";
    char buffer[32];
    // Six significant digits: 0.0123456789 becomes "0.0123457", and 1234567 becomes "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%.6g", *revenue);
    return buffer;
}

}  // namespace

std::string AdInfo::ToString() const {
    return "auctionId: '" + auctionId + "', adUnit: '" + adUnit + "', adNetwork: '" + adNetwork +
           "', instanceName: '" + instanceName + "', country: '" + country + "', revenue: '" +
           Revenue(revenue) + "', precision: '" + precision + "'";
}

std::string AdPlacement::ToString() const {
    return "placement name: " + placementName + ", reward name: " + rewardName +
           ", reward amount: " + std::to_string(rewardAmount);
}

// Code 3 with "No fill" gives "code: 3, description: No fill".
std::string AdError::ToString() const {
    return "code: " + std::to_string(code) + ", description: " + description;
}

std::string ImpressionData::allData() const {
    // Revenue goes in without quotes, so it reads as a JSON number or as null.
    return "{\"adUnit\":\"" + adUnit + "\",\"country\":\"" + country + "\",\"adNetwork\":\"" + adNetwork +
           "\",\"instanceName\":\"" + instanceName + "\",\"revenue\":" + Revenue(revenue) +
           ",\"precision\":\"" + precision + "\"}";
}

std::string ImpressionData::ToString() const {
    return "ImpressionData{adUnit='" + adUnit + "', country='" + country + "', adNetwork='" + adNetwork +
           "', instanceName='" + instanceName + "', revenue=" + Revenue(revenue) + ", precision='" +
           precision + "'}";
}

}  // namespace engine
