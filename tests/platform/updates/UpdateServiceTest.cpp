// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/updates/UpdateService.h"

#include "platform/BundleInfo.h"
#include "platform/Log.h"
#include "platform/updates/FeedServer.h"
#include "platform/updates/OwnCertificate.h"
#include "platform/updates/SigningKey.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <gmock/gmock.h>

namespace zumeta::test {
namespace {

using Kind = UpdateProblem::Kind;
using Protection = FeedServer::Protection;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

const QString kFeed = QStringLiteral("/feed.json");
const QString kSignature = QStringLiteral("/feed.json.sig");

BundleInfo deployedWith(const QString& feed, const QString& key, const char* version = "1.2.0")
{
    return BundleInfo::fromValues(QString::fromLatin1(version), {},
                                  {{QStringLiteral("SUFeedURL"), feed}, {QStringLiteral("SUPublicEDKey"), key}});
}

bool becomesTrue(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

/// A build of version 1.2.0 with a feed on this machine, and a server that is told what to do.
struct UpdateCheck : testing::Test {
    explicit UpdateCheck(Protection protection = Protection::none)
        : server(protection)
    {
        limits.schemes = FeedSchemes::httpOnLoopbackToo;
    }
    /// Puts the feed and its signature where they are looked for.
    void publish(const QByteArray& feed)
    {
        server.put(kFeed, feed);
        server.put(kSignature, key.signatureOf(feed));
    }
    /// What comes of a check of this feed.
    std::optional<UpdateAnswer> check(const QUrl& feed)
    {
        UpdateService service(deployedWith(feed.toString(), key.publicKey()), limits);
        std::optional<UpdateAnswer> answer;
        QObject::connect(&service, &UpdateService::answered, [&](const UpdateAnswer& given) { answer = given; });
        service.checkForUpdates();
        EXPECT_FALSE(answer) << "in a later turn";
        EXPECT_TRUE(becomesTrue([&] { return answer.has_value(); }));
        return answer;
    }
    std::optional<UpdateAnswer> check() { return check(server.url(kFeed)); }
    bool offers(const char* version)
    {
        const std::optional<UpdateAnswer> answer = check();
        const auto* const offer = answer ? std::get_if<UpdateFeed>(&*answer) : nullptr;
        return offer && offer->versionText == QLatin1String(version);
    }
    /// Nothing when there was an answer.
    std::optional<Kind> problem(const QUrl& feed)
    {
        const std::optional<UpdateAnswer> answer = check(feed);
        const auto* const problem = answer ? std::get_if<UpdateProblem>(&*answer) : nullptr;
        return problem ? std::optional(problem->kind) : std::nullopt;
    }
    std::optional<Kind> problem() { return problem(server.url(kFeed)); }

    SigningKey key{'a'};
    FetchLimits limits;
    std::vector<QString> log;
    LogCapture capture{[this](const QString& line) { log.push_back(line); }};
    FeedServer server;
};

/// The same with a certificate that this machine trusts for as long as the test lasts.
struct ProtectedUpdateCheck : UpdateCheck {
    ProtectedUpdateCheck()
        : UpdateCheck(Protection::ownCertificate)
    {
        limits.schemes = FeedSchemes::httpsOnly;
    }
    TrustInOwnCertificate trust;
};

TEST_F(UpdateCheck, NeedsBothItsFeedAndItsKey)
{
    const QString feed = QStringLiteral("https://feed.example/");
    EXPECT_TRUE(UpdateService::isConfigured(deployedWith(feed, QStringLiteral("AAAA"))));
    EXPECT_FALSE(UpdateService::isConfigured(deployedWith(feed, {})));
    EXPECT_FALSE(UpdateService::isConfigured(deployedWith({}, QStringLiteral("AAAA"))));
    EXPECT_FALSE(UpdateService::isConfigured(BundleInfo::fromValues({}, {})));
}

TEST_F(UpdateCheck, OffersANewerVersionThatIsSigned)
{
    publish(feedOf("1.3"));
    EXPECT_TRUE(offers("1.3"));
    EXPECT_THAT(server.asked, UnorderedElementsAre(kFeed, kSignature));
    EXPECT_TRUE(log.empty());
}

TEST_F(UpdateCheck, FindsTheRunningVersionUpToDate)
{
    for (const char* const version : {"1.2", "1.2.0-rc.1", "1.1"}) {
        publish(feedOf(version));
        const std::optional<UpdateAnswer> answer = check();
        EXPECT_TRUE(answer && std::holds_alternative<UpToDate>(*answer)) << version;
    }
}

TEST_F(UpdateCheck, AsksForItsTwoFilesAndSaysNothingOfTheUser)
{
    publish(feedOf("1.3"));
    check();
    for (const QByteArray& header : server.headers) {
        const QByteArray lower = header.toLower();
        EXPECT_TRUE(lower.startsWith("get "));
        EXPECT_TRUE(lower.contains("user-agent: zumeta\r\n")) << header.constData();
        EXPECT_TRUE(lower.contains("accept-language: *\r\n")) << header.constData();
        for (const char* const telling : {"cookie", "referer", "authorization", "linux", "1.2.0", "en-"})
            EXPECT_FALSE(lower.contains(telling)) << header.constData();
    }
}

TEST_F(UpdateCheck, CannotBeAskedForWhileItRunsAndCanAfterwards)
{
    publish(feedOf("1.3"));
    UpdateService service(deployedWith(server.url(kFeed).toString(), key.publicKey()), limits);
    std::vector<bool> told;
    int answers = 0;
    QObject::connect(&service, &UpdateService::canCheckForUpdatesChanged,
                     [&] { told.push_back(service.canCheckForUpdates()); });
    QObject::connect(&service, &UpdateService::answered, [&] { ++answers; });
    EXPECT_TRUE(service.canCheckForUpdates());
    for (int time = 1; time <= 2; ++time) {
        service.checkForUpdates();
        EXPECT_FALSE(service.canCheckForUpdates());
        service.checkForUpdates(); // nothing
        ASSERT_TRUE(becomesTrue([&] { return answers == time; }));
        EXPECT_TRUE(service.canCheckForUpdates());
    }
    EXPECT_THAT(told, ElementsAre(false, true, false, true));
    EXPECT_EQ(server.asked.size(), 4U);
}

TEST_F(UpdateCheck, AsksNobodyByItself)
{
    publish(feedOf("1.3"));
    const UpdateService service(deployedWith(server.url(kFeed).toString(), key.publicKey()), limits);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(server.asked.empty());
}

TEST_F(UpdateCheck, MayEndWithTheProgramWhileItRuns)
{
    server.at(kFeed, FeedServer::drip());
    server.at(kSignature, FeedServer::silence());
    int answers = 0;
    {
        UpdateService service(deployedWith(server.url(kFeed).toString(), key.publicKey()), limits);
        QObject::connect(&service, &UpdateService::answered, [&] { ++answers; });
        service.checkForUpdates();
        ASSERT_TRUE(becomesTrue([&] { return server.asked.size() == 2; }));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 0);
}

// What is not signed.

TEST_F(UpdateCheck, BelievesNoFeedWithoutASignature)
{
    server.put(kFeed, feedOf("9"));
    EXPECT_EQ(problem(), Kind::refused);
    EXPECT_THAT(log, ElementsAre(QStringLiteral("Update check failed: refused by the server (404)")));
    server.put(kSignature, {});
    EXPECT_EQ(problem(), Kind::notSigned);
    server.put(kSignature, "<html>not here</html>");
    EXPECT_EQ(problem(), Kind::notSigned);
    EXPECT_EQ(log.back(), QStringLiteral("Update check failed: not signed with this build's key"));
}

TEST_F(UpdateCheck, BelievesNoFeedThatAnotherKeyHasSigned)
{
    publish(feedOf("9"));
    server.put(kSignature, SigningKey('b').signatureOf(feedOf("9")));
    EXPECT_EQ(problem(), Kind::notSigned);
}

TEST_F(UpdateCheck, BelievesNoFeedWithTheSignatureOfAnother)
{
    publish(feedOf("9"));
    server.put(kFeed, feedOf("10"));
    EXPECT_EQ(problem(), Kind::notSigned);
}

TEST_F(UpdateCheck, BelievesNoSignedFileThatIsNoFeed)
{
    publish("{\"format\": \"something else\", \"version\": \"9\", \"page\": \"https://zumeta.example/\"}");
    EXPECT_EQ(problem(), Kind::feedUnreadable);
    publish("{\"broken");
    EXPECT_EQ(problem(), Kind::feedUnreadable);
}

// Servers that misbehave.

TEST_F(UpdateCheck, TakesNoMoreThanTheLimit)
{
    limits.bytes = 1000;
    publish(feedOf("1.3") + QByteArray(1000 - feedOf("1.3").size(), '\n'));
    EXPECT_TRUE(offers("1.3"));
    publish(feedOf("1.3") + QByteArray(1001 - feedOf("1.3").size(), '\n'));
    EXPECT_EQ(problem(), Kind::tooLarge);
    publish(feedOf("1.3"));
    server.put(kSignature, QByteArray(1001, 'A'));
    EXPECT_EQ(problem(), Kind::tooLarge);
}

TEST_F(UpdateCheck, TakesNoMoreThanTheLimitOfWhatHasNoEnd)
{
    publish(feedOf("1.3"));
    server.at(kFeed, FeedServer::flood());
    EXPECT_EQ(problem(), Kind::tooLarge);
    server.at(kFeed, FeedServer::raw("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n{"));
    EXPECT_EQ(problem(), Kind::tooLarge);
}

TEST_F(UpdateCheck, WaitsNoLongerThanTheLimit)
{
    limits.whole = std::chrono::milliseconds(400);
    for (const FeedServer::Behaviour& slow : {FeedServer::silence(), FeedServer::drip()}) {
        publish(feedOf("1.3"));
        server.at(kFeed, slow);
        EXPECT_EQ(problem(), Kind::tooSlow);
        publish(feedOf("1.3"));
        server.at(kSignature, slow);
        EXPECT_EQ(problem(), Kind::tooSlow);
    }
}

TEST_F(UpdateCheck, HasItsLimits)
{
    const FetchLimits standard;
    EXPECT_EQ(standard.bytes, 65536);
    EXPECT_EQ(standard.redirects, 3);
    EXPECT_EQ(standard.whole, std::chrono::seconds(10));
    EXPECT_EQ(standard.schemes, FeedSchemes::httpsOnly);
}

TEST_F(UpdateCheck, HasNoAnswerFromAServerThatGivesNone)
{
    publish(feedOf("1.3"));
    for (const char* const status : {"204 No Content", "304 Not Modified", "206 Partial Content", "404 Not Found",
                                     "401 Unauthorized", "500 Internal Server Error"}) {
        server.at(kFeed, FeedServer::answer(status, feedOf("1.3")));
        EXPECT_EQ(problem(), Kind::refused) << status;
    }
    for (const char* const bytes :
         {"", "\r\n\r\n", "SSH-2.0-x\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n{"}) {
        server.at(kFeed, FeedServer::raw(bytes));
        EXPECT_EQ(problem(), Kind::unreachable) << bytes;
    }
}

TEST_F(UpdateCheck, HasNoAnswerWhereThereIsNoServer)
{
    QUrl nowhere;
    {
        const FeedServer gone;
        nowhere = gone.url(kFeed);
    }
    EXPECT_EQ(problem(nowhere), Kind::unreachable);
}

// Where it goes.

TEST_F(UpdateCheck, GoesToNoFeedThatIsNotProtected)
{
    limits.schemes = FeedSchemes::httpsOnly;
    publish(feedOf("1.3"));
    EXPECT_EQ(problem(), Kind::addressNotAllowed);
    EXPECT_TRUE(server.asked.empty());
    for (const char* const place : {"file:///etc/hostname", "feed.json", "javascript:alert(1)"})
        EXPECT_EQ(problem(QUrl(QString::fromLatin1(place))), Kind::addressNotAllowed) << place;
}

TEST_F(UpdateCheck, IsSentOnThreeTimesAndNotMore)
{
    publish(feedOf("1.3"));
    for (int i = 3; i > 0; --i)
        server.redirect(QStringLiteral("/%1").arg(i), i == 1 ? kFeed : QStringLiteral("/%1").arg(i - 1));
    server.redirect(QStringLiteral("/4"), QStringLiteral("/3"));
    for (const char* const path : {"/3.sig", "/4.sig"})
        server.redirect(QString::fromLatin1(path), server.url(kSignature).toString());
    const std::optional<UpdateAnswer> answer = check(server.url(QStringLiteral("/3")));
    EXPECT_TRUE(answer && std::holds_alternative<UpdateFeed>(*answer));
    EXPECT_EQ(problem(server.url(QStringLiteral("/4"))), Kind::tooManyRedirects);
    server.redirect(kFeed, kFeed); // in a circle
    EXPECT_EQ(problem(), Kind::tooManyRedirects);
}

TEST_F(UpdateCheck, IsSentToNoOtherKindOfPlace)
{
    publish(feedOf("1.3"));
    for (const char* const place : {"file:///etc/hostname", "http://192.0.2.1/feed.json", "ftp://127.0.0.1/feed.json",
                                    "data:text/plain,x", "javascript:alert(1)", "https://user:secret@127.0.0.1/"}) {
        server.redirect(kFeed, QString::fromLatin1(place));
        EXPECT_EQ(problem(), Kind::addressNotAllowed) << place;
    }
}

TEST_F(ProtectedUpdateCheck, OffersANewerVersionThatIsSigned)
{
    publish(feedOf("1.3"));
    EXPECT_TRUE(offers("1.3"));
}

TEST_F(ProtectedUpdateCheck, IsSentOnFromOneProtectedPlaceToAnother)
{
    publish(feedOf("1.3"));
    server.redirect(QStringLiteral("/old"), server.url(kFeed).toString());
    server.redirect(QStringLiteral("/old.sig"), kSignature);
    const std::optional<UpdateAnswer> answer = check(server.url(QStringLiteral("/old")));
    EXPECT_TRUE(answer && std::holds_alternative<UpdateFeed>(*answer));
}

TEST_F(ProtectedUpdateCheck, IsNeverSentToAnOpenOne)
{
    FeedServer open;
    open.put(kFeed, feedOf("1.3"));
    publish(feedOf("1.3"));
    server.redirect(kFeed, open.url(kFeed).toString());
    for (const FeedSchemes schemes : {FeedSchemes::httpsOnly, FeedSchemes::httpOnLoopbackToo}) {
        limits.schemes = schemes;
        EXPECT_EQ(problem(), Kind::addressNotAllowed);
    }
    EXPECT_TRUE(open.asked.empty());
}

struct UntrustedUpdateCheck : UpdateCheck {
    UntrustedUpdateCheck()
        : UpdateCheck(Protection::ownCertificate)
    {}
};

TEST_F(UntrustedUpdateCheck, BelievesNoServerThatNobodyVouchesFor)
{
    publish(feedOf("1.3"));
    EXPECT_EQ(problem(), Kind::serverNotTrusted);
    EXPECT_TRUE(server.asked.empty());
}

}
}
