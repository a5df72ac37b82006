// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/updates/SigningKey.h"
#include "platform/updates/UpdateAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace zumeta::test {
namespace {

using Kind = UpdateProblem::Kind;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

/// A feed as it should be, with this instead of its own; without the key when the value is undefined.
QByteArray feedWith(const char* key, const QJsonValue& value)
{
    QJsonObject feed = QJsonDocument::fromJson(feedOf("1.2")).object();
    feed.insert(text(key), value);
    return QJsonDocument(feed).toJson();
}

bool isReadable(const QByteArray& feed)
{
    return std::holds_alternative<UpdateFeed>(UpdateFeed::parsed(feed));
}

TEST(UpdateFeed, TellsTheVersionThePageAndTheNotes)
{
    const auto parsed = UpdateFeed::parsed(
        R"({"format": "zumeta-updates-1", "version": "1.3.0-beta.2", "page": "https://zumeta.example/d?x=1#deb",
            "notes": {"en": "  Faster export.\n", "ja": "書き出しが速くなりました。"}})");
    ASSERT_TRUE(std::holds_alternative<UpdateFeed>(parsed));
    const auto& feed = std::get<UpdateFeed>(parsed);
    EXPECT_EQ(feed.version, *ReleaseVersion::parsed(text("1.3-beta.2")));
    EXPECT_EQ(feed.versionText, text("1.3.0-beta.2"));
    EXPECT_EQ(feed.page, QUrl(text("https://zumeta.example/d?x=1#deb")));
    EXPECT_EQ(feed.notesIn(text("ja")), text("書き出しが速くなりました。"));
    EXPECT_EQ(feed.notesIn(text("en")), text("Faster export."));
    EXPECT_EQ(feed.notesIn(text("de")), text("Faster export."));
}

TEST(UpdateFeed, NeedsNoNotesAndPassesOverWhatItDoesNotKnow)
{
    const auto parsed = UpdateFeed::parsed(feedWith("colour", QJsonObject{{text("red"), 1}}));
    ASSERT_TRUE(std::holds_alternative<UpdateFeed>(parsed));
    EXPECT_EQ(std::get<UpdateFeed>(parsed).notesIn(text("en")), QString());
}

TEST(UpdateFeed, ThatIsNoJsonIsUnreadable)
{
    const QByteArray good = feedOf("1.2");
    for (const QByteArray& feed :
         {QByteArray(), QByteArray("\0\0\0", 3), QByteArray("null"), QByteArray("[]"), QByteArray("{}"),
          QByteArray("12"), QByteArray("{"), QByteArray("\xff\xfe{}"), good.chopped(2), good + good, good + "x",
          QByteArray("<feed/>"), QByteArray(60'000, '['), QByteArray(60'000, '{')})
        EXPECT_FALSE(isReadable(feed)) << feed.left(80).constData();
    EXPECT_TRUE(isReadable(good));
}

TEST(UpdateFeed, OfAnotherFormatIsUnreadable)
{
    for (const QJsonValue& format :
         {QJsonValue(QJsonValue::Undefined), QJsonValue(), QJsonValue(1), QJsonValue(text("")),
          QJsonValue(text("zumeta-updates-2")), QJsonValue(QJsonObject())})
        EXPECT_FALSE(isReadable(feedWith("format", format)));
}

TEST(UpdateFeed, WithoutAVersionIsUnreadable)
{
    for (const QJsonValue& version : {QJsonValue(QJsonValue::Undefined), QJsonValue(), QJsonValue(2), QJsonValue(1.2),
                                      QJsonValue(true), QJsonValue(text("")), QJsonValue(text("latest")),
                                      QJsonValue(QJsonArray{text("1.2")}), QJsonValue(QJsonObject())})
        EXPECT_FALSE(isReadable(feedWith("version", version)));
}

TEST(UpdateFeed, WhosePageIsNotHttpsIsUnreadable)
{
    for (const char* const page :
         {"", "download", "/download", "//zumeta.example/", "http://zumeta.example/", "http://127.0.0.1/",
          "file:///usr/bin/env", "javascript:alert(1)", "data:text/html,x", "ftp://zumeta.example/", "https://",
          "https://user:secret@zumeta.example/", "https://a b.example/", "zumeta://x", "https:zumeta"})
        EXPECT_FALSE(isReadable(feedWith("page", text(page)))) << page;
    for (const QJsonValue& page :
         {QJsonValue(QJsonValue::Undefined), QJsonValue(), QJsonValue(7), QJsonValue(QJsonObject())})
        EXPECT_FALSE(isReadable(feedWith("page", page)));
}

TEST(UpdateFeed, WhoseNotesAreNoTextsIsUnreadable)
{
    for (const QJsonValue& notes :
         {QJsonValue(), QJsonValue(text("Faster.")), QJsonValue(1), QJsonValue(QJsonArray()),
          QJsonValue(QJsonObject{{text("en"), 1}}), QJsonValue(QJsonObject{{text("en"), QJsonValue()}})})
        EXPECT_FALSE(isReadable(feedWith("notes", notes)));
}

/// What comes of a feed that is signed with the key of this build, whose version is 1.2.
UpdateAnswer answerTo(const QByteArray& feed)
{
    const SigningKey key('a');
    return updateAnswer(feed, key.signatureOf(feed), key.publicKey(), text("1.2.0"));
}

std::optional<Kind> problemOf(const UpdateAnswer& answer)
{
    const auto* const problem = std::get_if<UpdateProblem>(&answer);
    return problem ? std::optional(problem->kind) : std::nullopt;
}

TEST(UpdateAnswer, IsAnOfferOfANewerVersion)
{
    for (const char* const newer : {"1.2.0.1", "1.2.1", "1.3-beta", "1.10", "2"}) {
        const UpdateAnswer answer = answerTo(feedOf(newer));
        ASSERT_TRUE(std::holds_alternative<UpdateFeed>(answer)) << newer;
        EXPECT_EQ(std::get<UpdateFeed>(answer).versionText, text(newer));
    }
}

TEST(UpdateAnswer, OffersNothingThatIsOlderOrTheSame)
{
    for (const char* const older : {"1.2", "1.2.0.0", "1.2-rc.1", "1.1.9", "0.99", "0"})
        EXPECT_TRUE(std::holds_alternative<UpToDate>(answerTo(feedOf(older)))) << older;
}

TEST(UpdateAnswer, IsNoneWithoutTheKeyHoldersSignatureOfTheseVeryBytes)
{
    const SigningKey key('a');
    const QByteArray feed = feedOf("9");
    const auto problemWith = [&](const QByteArray& bytes, const QByteArray& signature) {
        return problemOf(updateAnswer(bytes, signature, key.publicKey(), text("1.2.0")));
    };
    EXPECT_EQ(problemWith(feed, key.signatureOf(feed)), std::nullopt);
    EXPECT_EQ(problemWith(feed, {}), Kind::notSigned);
    EXPECT_EQ(problemWith(feed, "no signature"), Kind::notSigned);
    EXPECT_EQ(problemWith(feed, SigningKey('b').signatureOf(feed)), Kind::notSigned);
    EXPECT_EQ(problemWith(feed, key.signatureOf(feedOf("8"))), Kind::notSigned) << "that of another feed";
    EXPECT_EQ(problemWith(feed + ' ', key.signatureOf(feed)), Kind::notSigned);
}

TEST(UpdateAnswer, IsNoneWhereTheSignedFeedIsUnreadable)
{
    EXPECT_EQ(problemOf(answerTo("{}")), Kind::feedUnreadable);
    EXPECT_EQ(problemOf(answerTo("")), Kind::feedUnreadable);
    EXPECT_EQ(problemOf(answerTo(feedWith("page", text("javascript:alert(1)")))), Kind::feedUnreadable);
}

TEST(UpdateAnswer, LooksAtTheSignatureBeforeTheFeed)
{
    const SigningKey key('a');
    EXPECT_EQ(problemOf(updateAnswer("{", "", key.publicKey(), text("1.2"))), Kind::notSigned);
}

TEST(UpdateAnswer, IsNoneWhereTheBuildItselfIsUnfit)
{
    const SigningKey key('a');
    const QByteArray feed = feedOf("9");
    const QByteArray signature = key.signatureOf(feed);
    for (const char* const unfit : {"", "AAAA", "no key"})
        EXPECT_EQ(problemOf(updateAnswer(feed, signature, text(unfit), text("1.2"))), Kind::keyUnusable) << unfit;
    for (const char* const unfit : {"", "newest", "1.2 (7)"})
        EXPECT_EQ(problemOf(updateAnswer(feed, signature, key.publicKey(), text(unfit))), Kind::ownVersionUnreadable);
}

TEST(UpdateProblem, IsToldToTheLogInOneLineOfItsOwn)
{
    QStringList lines;
    for (int kind = 0; kind <= int(Kind::ownVersionUnreadable); ++kind)
        lines.push_back(logText({Kind(kind)}));
    EXPECT_EQ(lines.removeDuplicates(), 0);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(text("Update check failed: ")) && line.size() > 24) << line.toStdString();
    EXPECT_EQ(logText({Kind::refused, text("404")}), text("Update check failed: refused by the server (404)"));
    const QString lengthy = logText({Kind::unreachable, text("a\r\nb ") + QString(5000, QLatin1Char('c'))});
    EXPECT_TRUE(lengthy.startsWith(text("Update check failed: unreachable (a b ccc"))) << lengthy.toStdString();
    EXPECT_LT(lengthy.size(), 300);
}

}
}
