<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CsvReader</name>
    <message>
        <source>%1列目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV の見出しの行に名前の列がありません</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Devices</name>
    <message>
        <source>部品ファイルを読み込めません
%1
%2
QOMVAR を入れ直して下さい</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>部品の版が分かりません（本体 %1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>部品の版が違います（部品 %1、本体 %2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>部品ファイルを読み込めません</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DirectoryFile</name>
    <message>
        <source>指定されたファイル名は誤りです
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1行目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ほか%1行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電話帳データーではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データーが異常です
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
データーは読み込みませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
通常のファイルではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
ファイルが大きすぎます（読み込めるのは%1MBまでです）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntryContext</name>
    <message>
        <source>電話帳がいっぱいです（削除した分を含めて最大 %1 件）。
保存してから開き直すと、削除した分が空きます。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <source>電話帳データーのファイルです。ﾌｧｲﾙ追加読込みで読み込んで下さい</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vCard や CSV のファイルではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読込み</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルが大きすぎるため読み込めません（%1MBまで）
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指定されたファイル名は誤りです
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
通常のファイルではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電話帳に保存できない文字を含む項目が%1件あります。
「はい」: その文字を〓にして読み込みます。
「いいえ」: その項目を読み込みません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き出す項目がありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書出し</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無題</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル（%1）に書き出せませんでした。
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>ｼｰｸﾚｯﾄ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名前</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>〒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住所</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>備考</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暑中見舞</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暑中見舞い</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年賀状</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>お中元</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>お歳暮</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportReport</name>
    <message>
        <source>改行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制御文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>タブ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空白</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「%1」(U+%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1の%2を〓にしました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1の%2は電話帳に保存できません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1を%2バイトで切りました（「%3」を除きました）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1の「%2」を「%3」にしました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1の%2を除きました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1がないため%2を%1にしました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1がないため%1を「?」にしました（「他」に入ります）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1は電話帳にないため除きました（%2件）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1は電話帳にないため除きました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1の「%2」は読めないため除きました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読めない行を除きました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1の「&quot;」が閉じていないため、その行で区切りました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1の「&quot;」が閉じていないため、ファイルの終わりまでを値にしました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1から後の値%2個は多すぎるため除きました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>END:VCARD がないまま終わっています</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>グループのカードは読み込みませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>グループのカード「%1」は読み込みませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1の文字として読めないバイトを〓にしました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1がないため読み込みませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空きがないため読み込みませんでした（電話帳は%1件まで）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存できない文字があるため読み込みませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ほか%1件の注意は省きました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ここから%1件は多すぎるため読み込みませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1件を追加しました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1件は読み込みませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
除いた項目: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（%1なし）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1行目 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;%1行目: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1行目: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostalDictionary</name>
    <message>
        <source>ファイルがありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 MB まで）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>郵便番号が一つもありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>郵便番号の辞書（%1）の %2 行は読めませんでした。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>郵便番号の辞書（%1）を読めませんでした。
%2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
skkdic-extra を入れるか、日本郵便の KEN_ALL.CSV を次のフォルダに置いて下さい。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>郵便番号の辞書がありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EUC-JIS-2004 の文字を読む変換がありません。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>印刷できませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDFファイルを作成できませんでした
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無題.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このプリンターには、はがきの用紙がありません
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷しています…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷するデーターがありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDFファイルに保存</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>破棄</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>戻る</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSerialPort</name>
    <message>
        <source>Device is not open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialPort</name>
    <message>
        <source>通信ポート（%1）を開けません
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信機器が見つからなくなりました
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ケーブルやUSB変換器の接続を確かめてください</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>設定ファイル（%1）に書き込めませんでした。
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定ファイルを読み込めなかったため、書き換えませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>電話帳は既に実行中です
かまわず起動しますか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ヘルプファイルが見つかりません</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VCardReader</name>
    <message>
        <source>vCard の項目が見つかりません</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar</name>
    <message>
        <source>ダイヤル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NCCダイヤル</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::AboutDialog</name>
    <message>
        <source>電話帳について</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHARPのDBｰZとリンクできます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95/ 4/ 8 未明
バグが見つからない限り、今回の版が最後になる予定です
が・・・
ザウルスに正式対応したいのですが誰か貸してくれ
自分で買うのはイヤじゃ(^_^;)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::DialSequence</name>
    <message>
        <source>通信ポートを開けません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODEMに送れません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初期化に失敗しました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1回目 MODEMの応答がありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1回目 つながりませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1回目 発信音がありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1回目 相手が出ません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1回目 MODEMエラー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信機器が見つかりません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODEM初期化中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1回目 ダイヤル中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>話中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1回目 話中&#x3000;ﾘﾀﾞｲｱﾙ待機中</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::DialWindow</name>
    <message>
        <source>電話をかける</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾀﾞｲﾔﾙ番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾘﾀﾞｲｱﾙ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>もう一度かけます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ダイヤルをやめて閉じます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>１行目の電話番号に全角文字が含まれている為
ダイヤルできません</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::EntryCommands</name>
    <message>
        <source>追加登録</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>変更</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除 (%1件)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEL全角→半角変換</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEL半角→全角変換</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::EntryDialog</name>
    <message>
        <source>追加登録</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示／変更</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>登録 (&amp;A&amp;ｵ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>入力した内容を登録します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる(&amp;N&amp;ｷ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>登録しないで閉じます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾁｪｯｸﾘｽﾄ(&amp;K&amp;ﾁ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暑中見舞・年賀状・お中元・お歳暮の印を付けます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全複写(&amp;C&amp;ｺ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名前から備考までを複写します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>張付け(&amp;P&amp;ﾊ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>複写した内容を張り付けます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>→住所</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>郵便番号から住所を入れます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>→〒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住所から郵便番号を入れます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7桁の郵便番号ではありません（このままでも登録できます）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 は長いため、先頭だけを表示します。
この欄は変更できず、登録しても元のまま残ります。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>先頭だけを表示しています（変更できません）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>変更を破棄しますか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>個人名を入力して下さい</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 の「%2」は電話帳に保存できない文字です。
この文字を消すか、別の文字に置き換えて下さい。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7桁の郵便番号を入力して下さい</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>郵便番号 %1 は辞書にありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 の住所を選んで下さい</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住所の先頭に「%1」を入れますか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>辞書の住所の「%1」は電話帳に保存できない文字です。
この文字を消すか、別の文字に置き換えて下さい。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住所を入力して下さい</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この住所の郵便番号は辞書にありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>郵便番号を選んで下さい</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>町名が辞書にありません。
〒を「%1」の「%2」にしますか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>〒を「%1」にしますか？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::EntryListView</name>
    <message>
        <source>「Open」でファイルを開くか、
「追加」で登録を始めて下さい
ファイルをここにドロップしても開けます</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::ExportDialog</name>
    <message>
        <source>書出し</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き出す項目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべての項目 %1件(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択した項目 %1件(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>形式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vCard 3.0 (スマートフォン、Webのアドレス帳)(&amp;3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV UTF-8 (表計算ソフト)(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Shift-JIS (古い表計算ソフト)(&amp;J)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シークレットの項目は、表示しているときだけ書き出します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>キャンセル(&amp;C&amp;ｷ)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::FileCommands</name>
    <message>
        <source>上書きすると、読み込めなかった%1件のデーターはファイルから失われます。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル（%1）は完全には読み込めませんでした。
%2上書きしますか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
変更された内容はまだ保存されていません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル（%1）はほかの電話帳で使用中です。%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル（%1）のロックファイル（%2）を読めません。
ほかの電話帳で使用中でなければ、ロックファイルを削除してから保存し直して下さい。%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル（%1）のロックファイル（%2）を読めません。
ほかの電話帳で使用中でなければ、ロックファイルを削除してから開き直して下さい。%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル（%1）のロックファイルを作成できません。
ほかの電話帳が同じファイルを開いても止められません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルを開く</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追加読込み (%1件)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バックアップ（%1）を作成できませんでした。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル（%1）を保存できませんでした。
%2%3
変更された内容はまだ保存されていません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル名を付けて保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無題</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル（%1）の内容は変更されています。
保存しますか？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::HelpViewer</name>
    <message>
        <source>ヘルプの本文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>進む(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::ImportReportDialog</name>
    <message>
        <source>読込みの結果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>変えたものや除いたものはありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>…ほか%1行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読込みの詳細</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::LinkController</name>
    <message>
        <source>現在のデーターは消去されます
よろしいですね？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一件も選択されていません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一度に選択送信できるのは%1件までです
選択された%2件のうち、先頭の%1件を送信します</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::LinkSettingsDialog</name>
    <message>
        <source>通信条件設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾎﾟｰﾄ番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信速度(bps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>フロー制御</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾊｰﾄﾞﾌﾛｰ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DB-Zの設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾃﾞｰﾀｰ長  :8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｽﾄｯﾌﾟﾋﾞｯﾄ:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾊﾟﾘﾃｨﾋﾞｯﾄ:無</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSﾓﾆﾀｰ   :無</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この通信条件にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel(&amp;C&amp;ｷ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>変えないで閉じます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾎﾞｰﾚｰﾄ   :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xﾊﾟﾗﾒｰﾀ  :有</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xﾊﾟﾗﾒｰﾀ  :無</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::LinkTransfer</name>
    <message>
        <source>シンボリックリンクです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作業ファイルを作成できないため、受信できません
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データーが異常です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作業ファイルに書き込めないため、受信を中止しました
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電話帳がいっぱいです（削除した分を含めて最大 %1 件）。
受信した%2件のうち%3件は取り込めませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送信を中止しました
送信中の件と終わりの印を送れませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>受信を中止しました
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送信を中止しました
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::MainWindow</name>
    <message>
        <source>電話帳 (無題)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電話帳 (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F&amp;ﾌ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新規作成(&amp;N&amp;ﾆ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ読込み(&amp;R&amp;ﾖ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ追加読込み(&amp;I&amp;ﾂ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存(&amp;S&amp;ﾎ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新規保存(&amp;A&amp;ｷ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;F&amp;ｻ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取込み vCard/CSV(&amp;M&amp;ﾄ)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書出し vCard/CSV(&amp;E&amp;ｶ)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷(&amp;P&amp;ｲ)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷プレビュー(&amp;V&amp;ﾌ)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終了(&amp;X&amp;ｼ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>編集(&amp;E&amp;ｴ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>元に戻す(&amp;U&amp;ﾓ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>やり直し(&amp;R&amp;ﾔ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追加登録(&amp;A&amp;ﾄ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示/変更(&amp;M&amp;ｺ)	Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除(&amp;D&amp;ｻ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>検索(&amp;S&amp;ｹ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｼｰｸﾚｯﾄ解除(&amp;C&amp;ｼ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾊﾟｽﾜｰﾄﾞ設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEL全角→半角変換</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEL半角→全角変換</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信(&amp;C&amp;ﾂ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>置換え受信(&amp;R&amp;ﾚ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追加受信(&amp;A&amp;ﾂ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全送信(&amp;S&amp;ｾ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択送信(&amp;C&amp;ﾀ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DB-Z通信条件(&amp;O&amp;ﾂ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODEM設定(&amp;D&amp;ｾ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電話(&amp;T&amp;ﾃ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ダイヤル(&amp;D&amp;ﾀ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NCCダイヤル(&amp;N&amp;ｴ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ヘルプ(&amp;ﾍ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ヘルプ目次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...について(&amp;A&amp;ｱ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open(&amp;O&amp;ｵ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電話帳ファイルを開きます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>個人ﾘｽﾄ(&amp;P&amp;ｺ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読みの行（あ行、か行…）ごとに一覧します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示(&amp;H&amp;ﾋ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選んだ人を表示・変更します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追加(&amp;A&amp;ﾄ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新しい人を登録します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選んだ人を削除します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名前や読みで探します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全ﾘｽﾄ(&amp;I&amp;ｲ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全員を読みの順に一覧します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読みが英字や数字で始まる人</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読みが%1行の人</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一覧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示/変更(&amp;M&amp;ｺ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ダイヤル(&amp;T&amp;ﾀ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選んだ人に電話をかけます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NCC番号を付けて電話をかけます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取込み (%1件)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル（%1）が見つかりません。
最近使ったファイルから外しました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(&amp;U&amp;ﾓ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(&amp;R&amp;ﾔ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>受信 (%1件)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::MarksDialog</name>
    <message>
        <source>チェックリスト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終了</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印を記録して閉じます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>記録しないで閉じます</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::ModemSettingsDialog</name>
    <message>
        <source>ﾀﾞｲﾔﾙ用MODEM設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾎﾟｰﾄ番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信速度(bps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾀﾞｲﾔﾙ回数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>間隔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ダイヤルする回数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ダイヤルの間隔（秒）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回線</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾀﾞｲｱﾙ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾌﾟｯｼｭ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初期化ｺﾏﾝﾄﾞ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内線発信</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内線発信の番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>外線に出る前にダイヤルする番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このMODEM設定にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel(&amp;C&amp;ｷ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>変えないで閉じます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「%1」は使用できない文字です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NCCの番号が誤りです</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::PrintDialog</name>
    <message>
        <source>印刷プレビュー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷する項目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一覧のすべて(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択した項目(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>チェックで選ぶ(&amp;K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>が</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>レイアウト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住所録(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>はがき宛名面(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>はがき</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>様</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>殿</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>なし</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>敬称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差出人を印刷する(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差出人の名前</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>郵便番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住所</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右へ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下へ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷位置の補正</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出力先</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プリンター(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDFファイル(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>キャンセル(&amp;C&amp;ｷ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「%1」は使用できない文字です</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::SearchDialog</name>
    <message>
        <source>検索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>個人名？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>検索(&amp;K&amp;ｹ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名前か読みの始めが同じ人を探します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾌﾘｰ検索(&amp;F&amp;ﾌ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>どこかにこの文字がある人を探します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる(&amp;N&amp;ﾁ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>検索を閉じます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「%1」は電話帳に保存できない文字のため、検索できません。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::SecretCommands</name>
    <message>
        <source>シークレット解除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パスワード設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パスワードは未設定です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シークレット機能を解除します<byte value="xd"/>
パスワードを入力してください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パスワードが違います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シークレットを解除しました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>現在のパスワードを入力してください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新しいパスワードを入力してください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パスワードは設定されませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>もう一度パスワードを入力してください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>１度目と２度目のパスワードが違います
パスワードは設定されませんでした</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パスワードは設定されました
パスワードを忘れないでください</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::TransferDialog</name>
    <message>
        <source>電子手帳からの受信</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電子手帳への送信（選択アイテム）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電子手帳への送信</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電子手帳操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電話を選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>機能→ｵﾌﾟｼｮﾝ→ｵﾌﾟｼｮﾝﾎﾟｰﾄ15での通信→送信</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>機能→ｵﾌﾟｼｮﾝ→ｵﾌﾟｼｮﾝﾎﾟｰﾄ15での通信→受信</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送信開始(&amp;S&amp;ｽ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>電子手帳へ送り始めます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中止(&amp;C&amp;ｷ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信をやめます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/%1件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qomvar::WaitWindow</name>
    <message>
        <source>ファイル読込み中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>しばらくお待ち下さい</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
