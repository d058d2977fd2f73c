/*
 * Registers three GET handlers on the HTTP server. Two are fixed pages, one for making an account
 * and one for a forgotten password. The third is a channel page built from the store for the
 * account named by the USERID query parameter. Every reply goes through page(), which wraps it in
 * one HTML document and repeats the title as a heading.
 */
#include "uServicePages.h"

#include <httplib.h>

#include <QString>

#include "uServiceStore.h"

namespace {

// Title is escaped here, but Body is inserted unchanged, so a caller must escape any stored text
// it puts into Body, as the channel page does.
std::string page(const QString& Title, const QString& Body) {
  return QStringLiteral("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                        "<title>%1</title></head><body><h1>%1</h1>%2</body></html>")
      .arg(Title.toHtmlEscaped(), Body)
      .toStdString();
}

}  // namespace

void TServicePages::Install(httplib::Server& Server, TServiceStore& Store) {
  Server.Get("/CreateUser.aspx", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(page(QStringLiteral("创建帐户"),
                         QStringLiteral("<p>本地服务的帐户由管理员创建:</p>"
                                        "<pre>cadmyra-service --db 数据库 adduser 帐号</pre>")),
                    "text/html; charset=utf-8");
  });
  Server.Get("/InputUserAccount.aspx", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(page(QStringLiteral("忘记密码"),
                         QStringLiteral("<p>请联系本地服务的管理员重新设置密码。</p>")),
                    "text/html; charset=utf-8");
  });
  // Store is captured by reference and must outlive the server. A missing USERID gives an empty
  // id, which finds no account and gets the 404 page.
  Server.Get("/UserMainPage.aspx", [&Store](const httplib::Request& req, httplib::Response& res) {
    const QString user = QString::fromStdString(req.get_param_value("USERID"));
    const auto account = Store.Account(user);
    if (!account) {
      res.status = 404;
      res.set_content(page(QStringLiteral("频道不存在"), QString()), "text/html; charset=utf-8");
      return;
    }
    // PlayingState indexes these three names; value() returns the fallback for any other number,
    // such as -1 or 3.
    static const QStringList states{QStringLiteral("没有节目"), QStringLiteral("正在录制"),
                                    QStringLiteral("正在直播")};
    QString body = QStringLiteral("<p>状态: %1</p>")
                       .arg(states.value(account->PlayingState, QStringLiteral("未知")));
    body += QStringLiteral("<p>直播地址: %1</p>")
                .arg(account->TVAddress.isEmpty() ? QStringLiteral("(现在没有直播)")
                                                  : account->TVAddress.toHtmlEscaped());
    body += QStringLiteral("<h2>上传的视频</h2><ol>");
    // Videos come highest FileIndex first. Each size is shown in MiB with two decimals, so 5242880
    // bytes shows as 5.00.
    for (const TServiceStore::TVideo& v : Store.Videos(user))
      body += QStringLiteral("<li>%1 (%2, %3 MB, %4×%5)</li>")
                  .arg(v.Summary.toHtmlEscaped(), v.UploadTime.toHtmlEscaped(),
                       QString::number(double(v.SizeBytes) / 1048576, 'f', 2))
                  .arg(v.Width)
                  .arg(v.Height);
    body += QStringLiteral("</ol>");
    res.set_content(page(QStringLiteral("频道: %1").arg(account->UserName), body),
                    "text/html; charset=utf-8");
  });
}
