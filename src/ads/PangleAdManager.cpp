// The ad manager's life: singleton, start-up, SDK start, loading with its time-out and wait, showing,
// the date restriction and the debug log.
#include "ads/PangleAdManager.h"

#include "ads/AdLogFile.h"
#include "ads/LocalAdNetwork.h"
#include "ads/detail/PangleAdManagerListeners.h"
#include "engine/core/Engine.h"
#include "engine/core/KeptObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"

#include <fmt/format.h>

namespace SixDiceGame::Ads {
namespace {

// Takes a rewarded ad from start-up to showing, as a scene component. Awake reads the settings,
// Start fetches the main-thread queue and starts the SDK, and a successful answer sets a flag and
// queues the first load. LoadRewardAd sends the request or queues a wait that retries it;
// ShowRewardAd plays a ready ad or asks for a new one. The status text is shared between the SDK's
// thread and the main thread, and the load time-out reads it to tell whether a request is still
// unanswered.
constexpr float LOAD_TIMEOUT_SECONDS = 15.0f;
constexpr float INIT_WAIT_LIMIT_SECONDS = 10.0f;
constexpr float INIT_WAIT_STEP_SECONDS = 0.5f;
constexpr engine::LocalDateTime ADS_ALLOWED_FROM{2026, 1, 3, 20, 0, 0, 0};
// LoadRewardAd sets this text and LoadTimeoutCheck compares against it, so both must use the
// constant.
constexpr const char* REQUESTING = "正在请求广告...";

PangleAdManager::SdkFactory& Factory() {
    static PangleAdManager::SdkFactory factory;
    return factory;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        return "";
    }
    // For "  42\n" the first kept index is 2 and the last is 3, giving a length of 2. The check
    // above ensures that a last one exists.
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

} // namespace

// Each thread has its own instance, so Instance called from another thread would not see this one.
thread_local engine::Ref<PangleAdManager> PangleAdManager::_instance;

PangleAdManager& PangleAdManager::Instance(engine::Engine& engine) {
    if (!_instance) {
        _instance = &engine::FindOrCreateKept<PangleAdManager>(engine.GetScene(), OBJECT_NAME);
    }
    return *_instance;
}

// Takes effect at the next InitSDK; a manager already started keeps its SDK. An empty factory
// selects the local network again.
void PangleAdManager::SetSdkFactory(SdkFactory factory) {
    Factory() = std::move(factory);
}

void PangleAdManager::Awake() {
    if (!_instance) {
        _instance = this;
        GetEngine().GetScene().KeepAcrossLoads(Owner());
    } else if (_instance.Get() != this) {
        Owner().Destroy();
    }
    const AdSettings settings = LoadAdSettings(GetEngine().DataFolder(), GetEngine().GetLog());
    appId = settings.deployment.appId;
    appName = settings.deployment.appName;
    // A slot id already set on the component wins over the settings, whereas the app id and name
    // are always replaced.
    if (RewardAdSlotId.empty()) {
        RewardAdSlotId = settings.deployment.rewardAdSlotId;
    }
    adSettings = settings;
    // Set before the first WriteLog, which appends to this path.
    logFilePath = GetEngine().DataFolder() / LOG_FILE_NAME;
    WriteLog("========== 游戏启动 / 广告管理器初始化 ==========");
    WriteLog("日志文件路径: " + logFilePath.string());
}

void PangleAdManager::Start() {
    if (_instance.Get() != this) {
        return; // a duplicate on its way out starts nothing
    }
    WriteLog("Start() 方法被调用");
    _dispatcher = &engine::MainThreadQueue::Instance(GetEngine());
    WriteLog("MainThreadDispatcher 状态: 存在"); // the engine's queue is always there
    InitSDK();
}

void PangleAdManager::OnDestroy() {
    // Released while the other members still exist: the SDK's destructor waits for a callback
    // under way, and that callback uses this manager's status, log and queue.
    sdk.reset();
}

void PangleAdManager::SetStatus(std::string status) {
    std::lock_guard lock(statusMutex);
    statusMessage = std::move(status);
}

// Returns a copy made under the lock, so the caller holds no reference to text that another thread
// may replace.
std::string PangleAdManager::StatusMessage() const {
    std::lock_guard lock(statusMutex);
    return statusMessage;
}

void PangleAdManager::InitSDK() {
    SetStatus("正在初始化SDK...");
    // A stray space or line break around an id would fail the local network's digit check.
    appId = Trimmed(appId);
    RewardAdSlotId = Trimmed(RewardAdSlotId);
    WriteLog("开始初始化SDK... AppID: " + appId);
    // A factory must not return null, because Init is called on the result at once.
    sdk = Factory() ? Factory()(GetEngine(), adSettings) : MakeLocalAdNetwork(GetEngine(), adSettings);
    sdk->Init(SdkConfigBuilder()
                  .AppId(appId)
                  .AppName(appName)
                  .SupportMultiProcess(false)
                  .UseMediation(true)
                  .Debug(true)
                  .Build());
    sdk->Start([this](bool success, const std::string& message) { OnPangleInit(success, message); });
}

// May run on the SDK's own thread: touches only the atomic flag, the guarded status, the log and the queue
// (which Start fetched before it started the SDK).
void PangleAdManager::OnPangleInit(bool success, const std::string& message) {
    WriteLog(fmt::format("OnPangleInit 回调: success={0}, message={1}", success ? "True" : "False", message));
    if (!success) {
        SetStatus("SDK初始化失败: " + message);
        WriteLog("SDK初始化失败详情: " + message);
        return;
    }
    // The status first: a main-thread wait that sees the flag then sets the status that follows it.
    SetStatus("SDK初始化成功，正在加载广告...");
    isInitialized = true;
    // The manager may be destroyed before the queue runs this, so the task holds a Ref and tests
    // it instead of capturing this.
    engine::Ref<PangleAdManager> self = this;
    _dispatcher->Enqueue([self] {
        if (self) {
            self->WriteLog("在主线程调用 LoadRewardAd");
            self->LoadRewardAd();
        }
    });
}

void PangleAdManager::LoadRewardAd() {
    WriteLog("调用 LoadRewardAd()");
    if (!isInitialized) {
        WriteLog("警告：SDK尚未初始化完成，启动等待协程");
        SetStatus("正在等待SDK初始化...");
        if (_dispatcher) { // empty only when asked before Start: nothing is waited for then
            engine::Ref<PangleAdManager> self = this;
            _dispatcher->Enqueue([self] {
                if (self) {
                    self->StartRoutine(self->WaitForInitAndLoad());
                }
            });
        }
        return;
    }
    // Created on the first load after start-up and reused for later ones.
    if (!adNative) {
        WriteLog("创建 AdNative 对象");
        adNative = sdk->CreateAdNative();
    }
    // Set before the request goes out, so an answer that changes the status at once is not
    // overwritten by this text.
    SetStatus(REQUESTING);
    WriteLog("构建 AdSlot, SlotID: " + RewardAdSlotId);
    const AdSlot slot = AdSlotBuilder()
                            .CodeId(RewardAdSlotId)
                            .SupportDeepLink(true)
                            .ImageAcceptedSize(1080, 1920)
                            .UserId("user123")
                            .Orientation(AdOrientation::Vertical)
                            .Build();
    loadListener = std::make_shared<RewardVideoLoadListener>(this);
    WriteLog("发起 LoadRewardVideoAd 请求");
    adNative->LoadRewardVideoAd(slot, loadListener, true);
    StartRoutine(LoadTimeoutCheck());
}

// Giving up changes only the status and the log: the request is not cancelled and its listener
// stays in place. With any other status after the wait, the routine ends silently.
engine::Routine PangleAdManager::LoadTimeoutCheck() {
    co_await engine::WaitSeconds{LOAD_TIMEOUT_SECONDS};
    if (StatusMessage() == REQUESTING) {
        SetStatus("请求超时，请检查网络连接");
        WriteLog("警告: 广告请求超时 (15秒无响应)");
    }
}

engine::Routine PangleAdManager::WaitForInitAndLoad() {
    // Several early load calls can each queue this routine; the flag lets one of them wait, so one
    // load follows instead of several.
    if (isWaitingForInit) {
        co_return;
    }
    isWaitingForInit = true;
    float waited = 0.0f;
    while (!isInitialized) {
        // Twenty steps of 0.5 seconds reach the limit of 10. The loop tests isInitialized first,
        // so a start that completes during the last step still counts.
        if (waited >= INIT_WAIT_LIMIT_SECONDS) {
            // Cleared on giving up as well, so that a later load call can begin a new wait.
            isWaitingForInit = false;
            WriteLog("SDK初始化超时 (10秒)");
            SetStatus("SDK初始化超时，请检查网络");
            co_return;
        }
        co_await engine::WaitSeconds{INIT_WAIT_STEP_SECONDS};
        waited += INIT_WAIT_STEP_SECONDS;
    }
    isWaitingForInit = false;
    WriteLog("SDK初始化完成，自动触发 LoadRewardAd");
    LoadRewardAd();
}

void PangleAdManager::ShowRewardAd(CompletionCallback onClose) {
    WriteLog(fmt::format("尝试展示广告, rewardAd是否为空: {0}", rewardAd ? "False" : "True"));
    if (rewardAd) {
        // Each showing gets a new listener holding its own onClose. It is set before the show call
        // because the local network ignores a show without a listener.
        rewardAd->SetRewardAdInteractionListener(
            std::make_shared<RewardVideoInteractionListener>(onClose, this), true);
        rewardAd->ShowRewardVideoAd();
        WriteLog("执行 ShowRewardVideoAd");
        return;
    }
    WriteLog("广告未准备好，触发重新加载");
    LoadRewardAd();
    if (onClose) {
        // Called at once with false, without waiting for the new load. The reload comes first, so
        // the text passed on describes that request, such as REQUESTING.
        onClose(false, StatusMessage());
    }
}

// Compares with the local clock, so the answer changes as that clock does; the boundary moment
// itself is no longer restricted.
bool PangleAdManager::IsAdRestricted() const {
    return GetEngine().GetLocalClock().Now() < ADS_ALLOWED_FROM;
}

void PangleAdManager::WriteLog(const std::string& msg) {
    const engine::LocalDateTime now = GetEngine().GetLocalClock().Now();
    const std::string line =
        fmt::format("[{:02}:{:02}:{:02}.{:03}] {}", now.hour, now.minute, now.second, now.millisecond, msg);
    engine::Log& log = GetEngine().GetLog();
    log.Info(line);
    // The SDK's thread and the main thread both log, so the lock covers the append and the failure
    // flag together.
    std::lock_guard lock(logFileMutex);
    const std::string problem = AppendLogLine(logFilePath, line, LOG_FILE_MAX_BYTES);
    // One error line per run of failures: a read-only folder would otherwise double every step's lines.
    if (!problem.empty() && !logFileFailing) {
        log.Error("写入日志文件失败: " + problem + " (" + logFilePath.string() + ")");
    }
    // A successful append clears the flag, so the next failure is reported again.
    logFileFailing = !problem.empty();
}

} // namespace SixDiceGame::Ads
