// The builders of the ad SDK contract.
#include "ads/AdSdk.h"

namespace SixDiceGame::Ads {

// Fills a private config or slot one field at a time, each setter overwriting its field and
// returning the same builder, so calls chain in any order. Nothing is checked here: a malformed id
// is kept as given. Build returns a copy, so a builder can be changed and built again without
// touching earlier results.
SdkConfigBuilder& SdkConfigBuilder::AppId(std::string id) {
    config_.appId = std::move(id);
    return *this;
}

SdkConfigBuilder& SdkConfigBuilder::AppName(std::string name) {
    config_.appName = std::move(name);
    return *this;
}

SdkConfigBuilder& SdkConfigBuilder::SupportMultiProcess(bool support) {
    config_.supportMultiProcess = support;
    return *this;
}

SdkConfigBuilder& SdkConfigBuilder::UseMediation(bool use) {
    config_.useMediation = use;
    return *this;
}

SdkConfigBuilder& SdkConfigBuilder::Debug(bool debug) {
    config_.debug = debug;
    return *this;
}

AdSlotBuilder& AdSlotBuilder::CodeId(std::string id) {
    slot_.codeId = std::move(id);
    return *this;
}

AdSlotBuilder& AdSlotBuilder::SupportDeepLink(bool support) {
    slot_.supportDeepLink = support;
    return *this;
}

// Width comes first; both stay 0 when this is not called.
AdSlotBuilder& AdSlotBuilder::ImageAcceptedSize(int width, int height) {
    slot_.imageWidth = width;
    slot_.imageHeight = height;
    return *this;
}

AdSlotBuilder& AdSlotBuilder::UserId(std::string id) {
    slot_.userId = std::move(id);
    return *this;
}

AdSlotBuilder& AdSlotBuilder::Orientation(AdOrientation orientation) {
    slot_.orientation = orientation;
    return *this;
}

} // namespace SixDiceGame::Ads
