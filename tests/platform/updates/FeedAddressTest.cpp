// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/updates/FeedAddress.h"

#include <gtest/gtest.h>

namespace zumeta {
namespace {

QUrl url(const char* text)
{
    return QUrl(QString::fromUtf8(text), QUrl::StrictMode);
}

constexpr const char* kNoPlaces[] = {"",
                                     "feed.json",
                                     "https://",
                                     "https:///feed.json",
                                     "https://user@host.example/",
                                     "ftp://host.example/",
                                     "file:///etc/passwd",
                                     "javascript:alert(1)",
                                     "data:,x",
                                     "qrc:/feed.json",
                                     "https://[half",
                                     "https://user:secret@host.example/",
                                     "about:blank"};

TEST(FeedAddress, IsFetchedByHttpsAlone)
{
    for (const FeedSchemes schemes : {FeedSchemes::httpsOnly, FeedSchemes::httpOnLoopbackToo}) {
        EXPECT_TRUE(mayFetch(url("https://host.example/feed.json"), schemes));
        EXPECT_TRUE(mayFetch(url("HTTPS://host.example:8443/feed.json?channel=1"), schemes));
        EXPECT_FALSE(mayFetch(url("http://host.example/feed.json"), schemes));
        for (const char* const place : kNoPlaces)
            EXPECT_FALSE(mayFetch(url(place), schemes)) << place;
    }
    EXPECT_FALSE(mayFetch(url("http://127.0.0.1/feed.json"), FeedSchemes::httpsOnly));
}

TEST(FeedAddress, IsFetchedByHttpFromThisMachineWhereThatIsAskedFor)
{
    constexpr FeedSchemes kToo = FeedSchemes::httpOnLoopbackToo;
    EXPECT_TRUE(mayFetch(url("http://127.0.0.1:8080/feed.json"), kToo));
    EXPECT_TRUE(mayFetch(url("http://[::1]/feed.json"), kToo));
    EXPECT_FALSE(mayFetch(url("http://localhost/feed.json"), kToo)) << "a name may lead anywhere";
    EXPECT_FALSE(mayFetch(url("http://127.0.0.1.host.example/feed.json"), kToo));
    EXPECT_FALSE(mayFetch(url("http://192.168.0.1/feed.json"), kToo));
}

TEST(FeedAddress, NeverLeadsFromAProtectedConnectionToAnOpenOne)
{
    constexpr FeedSchemes kToo = FeedSchemes::httpOnLoopbackToo;
    EXPECT_TRUE(mayRedirect(url("https://a.example/"), url("https://b.example/"), kToo));
    EXPECT_TRUE(mayRedirect(url("http://127.0.0.1/"), url("https://b.example/"), kToo));
    EXPECT_TRUE(mayRedirect(url("http://127.0.0.1/"), url("http://127.0.0.1/b"), kToo));
    EXPECT_FALSE(mayRedirect(url("https://a.example/"), url("http://127.0.0.1/"), kToo));
    EXPECT_FALSE(mayRedirect(url("https://a.example/"), url("http://a.example/"), kToo));
    for (const char* const place : kNoPlaces)
        EXPECT_FALSE(mayRedirect(url("https://a.example/"), url(place), kToo)) << place;
}

TEST(FeedAddress, HasItsSignatureBesideIt)
{
    EXPECT_EQ(signatureAddress(url("https://a.example/feed.json")), url("https://a.example/feed.json.sig"));
    EXPECT_EQ(signatureAddress(url("https://a.example/feed?channel=1")), url("https://a.example/feed.sig?channel=1"));
    EXPECT_EQ(signatureAddress(url("https://a.example/a%20b%2Fc")).toEncoded(), "https://a.example/a%20b%2Fc.sig");
}

TEST(DownloadPage, IsReachedByHttpsAlone)
{
    EXPECT_TRUE(isDownloadPage(url("https://zumeta.example/download?os=linux#deb")));
    EXPECT_FALSE(isDownloadPage(url("http://zumeta.example/download")));
    EXPECT_FALSE(isDownloadPage(url("http://127.0.0.1/download")));
    for (const char* const place : kNoPlaces)
        EXPECT_FALSE(isDownloadPage(url(place))) << place;
    EXPECT_FALSE(
        isDownloadPage(url(qPrintable(QStringLiteral("https://a.example/") + QString(2048, QLatin1Char('a'))))));
}

}
}
