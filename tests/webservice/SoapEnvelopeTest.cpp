/*
 * Checks TSoapEnvelope in both directions. Parse must accept answers whatever namespace prefixes
 * and whitespace they use. It must tell a SOAP fault apart from text that is not SOAP or is cut
 * short, and refuse deep nesting. Request and Action must build the outgoing envelope and the
 * quoted action. Each table row pairs an input with the expected Ok and IsFault flags and, when
 * Ok, the LoginResult text.
 */
#include <gtest/gtest.h>

#include "platform/soap/uSoapEnvelope.h"

namespace {

// Answers are read leniently: whatever prefixes a service uses, with or
// without whitespace, an empty response; faults and non-SOAP are told.
TEST(SoapEnvelope, AnswersAreReadWhateverTheirPrefixesAndFaultsAreTold) {
  const struct {
    const char* Case;
    const char* Xml;
    bool Ok;
    bool IsFault;
    // Compared after trimming: the second row has spaces and a newline around abc yet expects
    // "abc".
    const char* ResultText;  // the text of LoginResult, when Ok
  } cases[] = {
      {"soap prefix",
       R"(<?xml version="1.0"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><LoginResponse xmlns="http://tempuri.org/"><LoginResult>abc</LoginResult></LoginResponse></soap:Body></soap:Envelope>)",
       true, false, "abc"},
      {"other prefixes and whitespace",
       "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">\n  <S:Body>\n    "
       "<t:LoginResponse xmlns:t=\"http://tempuri.org/\">\n      <t:LoginResult>  abc \n"
       "</t:LoginResult>\n    </t:LoginResponse>\n  </S:Body>\n</S:Envelope>",
       true, false, "abc"},
      {"empty response",
       R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><LoginResponse xmlns="http://tempuri.org/"/></soap:Body></soap:Envelope>)",
       true, false, ""},
      {"fault",
       R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>Server was unable</faultstring></soap:Fault></soap:Body></soap:Envelope>)",
       false, true, ""},
      {"HTML", "<html><body><h1>Service Unavailable</h1>", false, false, ""},
      {"cut short",
       R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><LoginResponse><LoginResult>ab)",
       false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const TSoapEnvelope::TAnswer answer = TSoapEnvelope::Parse(QByteArray(c.Xml));
    EXPECT_EQ(answer.Ok, c.Ok);
    EXPECT_EQ(answer.IsFault, c.IsFault);
    // Only fault rows check the faultstring text, and the one fault row uses exactly this string.
    if (c.IsFault) EXPECT_EQ(answer.Fault, QStringLiteral("Server was unable"));
    if (c.Ok) {
      EXPECT_EQ(answer.Response.Name, QStringLiteral("LoginResponse"));
      // The empty response row has no LoginResult child, so ChildText must give an empty string
      // there.
      EXPECT_EQ(answer.Response.ChildText(u"LoginResult"), QString::fromUtf8(c.ResultText));
    } else if (!c.IsFault) {
      EXPECT_FALSE(answer.Fault.isEmpty());
    }
  }
}

TEST(SoapEnvelope, DeepNestingIsRefusedInsteadOfFollowed) {
  QByteArray xml =
      R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>)";
  // 10000 open elements that are never closed; Parse must give up rather than descend through them
  // all.
  for (int i = 0; i < 10000; ++i) xml += "<a>";
  EXPECT_FALSE(TSoapEnvelope::Parse(xml).Ok);
}

// The request as the services read it: the operation in tempuri's
// namespace, parameters in order, text escaped, the action quoted.
TEST(SoapEnvelope, RequestsCarryTheOperationAndItsParametersInOrder) {
  const QByteArray xml = TSoapEnvelope::Request(
      QStringLiteral("Login"),
      {TSoapNode(QStringLiteral("UserID"), QStringLiteral("张三<&>")),
       TSoapNode(QStringLiteral("Password"), QStringLiteral("p"))});
  EXPECT_TRUE(xml.contains("<Login xmlns=\"http://tempuri.org/\">")) << xml.constData();
  // Compared as UTF-8 bytes; the two elements must be adjacent and in the given order.
  EXPECT_TRUE(xml.contains(QStringLiteral("<UserID>张三&lt;&amp;&gt;</UserID><Password>p</Password>")
                               .toUtf8()))
      << xml.constData();
  // The action is the namespace joined to the operation name and wrapped in double quotes.
  EXPECT_EQ(TSoapEnvelope::Action(QStringLiteral("Login")), QByteArray("\"http://tempuri.org/Login\""));
}

}  // namespace
