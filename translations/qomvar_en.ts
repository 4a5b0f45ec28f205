<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CsvReader</name>
    <message>
        <source>%1列目</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>CSV の見出しの行に名前の列がありません</source>
        <translation>The CSV header line has no name column</translation>
    </message>
</context>
<context>
    <name>Devices</name>
    <message>
        <source>部品ファイルを読み込めません
%1
%2
QOMVAR を入れ直して下さい</source>
        <translation>Cannot load the component file
%1
%2
Please reinstall QOMVAR</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <source>部品の版が分かりません（本体 %1）</source>
        <translation>Unknown component version (program %1)</translation>
    </message>
    <message>
        <source>部品の版が違います（部品 %1、本体 %2）</source>
        <translation>Component version mismatch (component %1, program %2)</translation>
    </message>
    <message>
        <source>部品ファイルを読み込めません</source>
        <translation>Cannot load the component file</translation>
    </message>
</context>
<context>
    <name>DirectoryFile</name>
    <message>
        <source>指定されたファイル名は誤りです
</source>
        <translation>The file name is not valid
</translation>
    </message>
    <message>
        <source>%1行目</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source> ほか%1行</source>
        <translation> and %1 more lines</translation>
    </message>
    <message>
        <source>電話帳データーではありません</source>
        <translation>This is not a directory file</translation>
    </message>
    <message>
        <source>データーが異常です
</source>
        <translation>The data is damaged
</translation>
    </message>
    <message>
        <source>
データーは読み込みませんでした</source>
        <translation>
No data was read</translation>
    </message>
    <message>
        <source>
通常のファイルではありません</source>
        <translation>
It is not a regular file</translation>
    </message>
    <message>
        <source>
ファイルが大きすぎます（読み込めるのは%1MBまでです）</source>
        <translation>
The file is too large (at most %1 MB can be read)</translation>
    </message>
</context>
<context>
    <name>EntryContext</name>
    <message>
        <source>電話帳がいっぱいです（削除した分を含めて最大 %1 件）。
保存してから開き直すと、削除した分が空きます。</source>
        <translation>The directory is full (at most %1 entries, deleted ones included).
Save it and open it again to free the deleted entries.</translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <source>電話帳データーのファイルです。ﾌｧｲﾙ追加読込みで読み込んで下さい</source>
        <translation>This is a directory file. Please use Insert from File to read it</translation>
    </message>
    <message>
        <source>vCard や CSV のファイルではありません</source>
        <translation>This is not a vCard or CSV file</translation>
    </message>
    <message>
        <source>読込み</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>ファイルが大きすぎるため読み込めません（%1MBまで）
</source>
        <translation>The file is too large to read (at most %1 MB)
</translation>
    </message>
    <message>
        <source>指定されたファイル名は誤りです
</source>
        <translation>The file name is not valid
</translation>
    </message>
    <message>
        <source>
通常のファイルではありません</source>
        <translation>
It is not a regular file</translation>
    </message>
    <message>
        <source>電話帳に保存できない文字を含む項目が%1件あります。
「はい」: その文字を〓にして読み込みます。
「いいえ」: その項目を読み込みません。</source>
        <translation>%1 entries contain characters the directory cannot store.
Yes: read them with those characters replaced by 〓.
No: leave those entries out.</translation>
    </message>
    <message>
        <source>書き出す項目がありません</source>
        <translation>There are no entries to export</translation>
    </message>
    <message>
        <source>書出し</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>ファイル（%1）に書き出せませんでした。
%2</source>
        <translation>Could not export to the file (%1).
%2</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>ｼｰｸﾚｯﾄ</source>
        <comment>window</comment>
        <translation>Secret</translation>
    </message>
    <message>
        <source>名前</source>
        <comment>window</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>読み</source>
        <comment>window</comment>
        <translation>Kana</translation>
    </message>
    <message>
        <source>TEL</source>
        <comment>window</comment>
        <translation>TEL</translation>
    </message>
    <message>
        <source>〒</source>
        <comment>window</comment>
        <translation>Zip</translation>
    </message>
    <message>
        <source>住所</source>
        <comment>window</comment>
        <translation>Addr.</translation>
    </message>
    <message>
        <source>備考</source>
        <comment>window</comment>
        <translation>Memo</translation>
    </message>
    <message>
        <source>暑中見舞</source>
        <comment>window</comment>
        <translation>Summer</translation>
    </message>
    <message>
        <source>年賀状</source>
        <comment>window</comment>
        <translation>New Year</translation>
    </message>
    <message>
        <source>お中元</source>
        <comment>window</comment>
        <translation>Midyear</translation>
    </message>
    <message>
        <source>お歳暮</source>
        <comment>window</comment>
        <translation>Year-end</translation>
    </message>
    <message>
        <source>名前</source>
        <comment>report</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>読み</source>
        <comment>report</comment>
        <translation>Reading</translation>
    </message>
    <message>
        <source>TEL</source>
        <comment>report</comment>
        <translation>TEL</translation>
    </message>
    <message>
        <source>〒</source>
        <comment>report</comment>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>住所</source>
        <comment>report</comment>
        <translation>Address</translation>
    </message>
    <message>
        <source>備考</source>
        <comment>report</comment>
        <translation>Memo</translation>
    </message>
    <message>
        <source>暑中見舞い</source>
        <comment>report</comment>
        <translation>Summer card</translation>
    </message>
    <message>
        <source>年賀状</source>
        <comment>report</comment>
        <translation>New Year card</translation>
    </message>
    <message>
        <source>お中元</source>
        <comment>report</comment>
        <translation>Summer gift</translation>
    </message>
    <message>
        <source>お歳暮</source>
        <comment>report</comment>
        <translation>Year-end gift</translation>
    </message>
</context>
<context>
    <name>ImportReport</name>
    <message>
        <source>改行</source>
        <translation>line breaks</translation>
    </message>
    <message>
        <source>制御文字</source>
        <translation>control characters</translation>
    </message>
    <message>
        <source>タブ</source>
        <translation>tabs</translation>
    </message>
    <message>
        <source>空白</source>
        <translation>blanks</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>「%1」(U+%2)</source>
        <translation>&quot;%1&quot; (U+%2)</translation>
    </message>
    <message>
        <source>%1の%2を〓にしました</source>
        <translation>%1: replaced %2 with 〓</translation>
    </message>
    <message>
        <source>%1の%2は電話帳に保存できません</source>
        <translation>%1: %2 cannot be stored in the directory</translation>
    </message>
    <message>
        <source>%1を%2バイトで切りました（「%3」を除きました）</source>
        <translation>%1: cut at %2 bytes (left out &quot;%3&quot;)</translation>
    </message>
    <message>
        <source>%1の「%2」を「%3」にしました</source>
        <translation>%1: changed &quot;%2&quot; to &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1の%2を除きました</source>
        <translation>%1: left out %2</translation>
    </message>
    <message>
        <source>%1がないため%2を%1にしました</source>
        <translation>No %1: used the %2 as the %1</translation>
    </message>
    <message>
        <source>%1がないため%1を「?」にしました（「他」に入ります）</source>
        <translation>No %1: set the %1 to &quot;?&quot; (listed under the last tab)</translation>
    </message>
    <message>
        <source>%1は電話帳にないため除きました（%2件）</source>
        <translation>%1: left out, the directory has no such field (%2 times)</translation>
    </message>
    <message>
        <source>%1は電話帳にないため除きました</source>
        <translation>%1: left out, the directory has no such field</translation>
    </message>
    <message>
        <source>%1の「%2」は読めないため除きました</source>
        <translation>%1: left out &quot;%2&quot;, which cannot be read</translation>
    </message>
    <message>
        <source>読めない行を除きました</source>
        <translation>Left out a line that cannot be read</translation>
    </message>
    <message>
        <source>%1の「&quot;」が閉じていないため、その行で区切りました</source>
        <translation>%1: the quote (&quot;) is not closed; ended the value at that line</translation>
    </message>
    <message>
        <source>%1の「&quot;」が閉じていないため、ファイルの終わりまでを値にしました</source>
        <translation>%1: the quote (&quot;) is not closed; took the rest of the file as the value</translation>
    </message>
    <message>
        <source>%1から後の値%2個は多すぎるため除きました</source>
        <translation>Left out %2 extra values from %1 on</translation>
    </message>
    <message>
        <source>END:VCARD がないまま終わっています</source>
        <translation>The file ends without END:VCARD</translation>
    </message>
    <message>
        <source>グループのカードは読み込みませんでした</source>
        <translation>Did not read a group card</translation>
    </message>
    <message>
        <source>グループのカード「%1」は読み込みませんでした</source>
        <translation>Did not read the group card &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1の文字として読めないバイトを〓にしました</source>
        <translation>%1: replaced bytes that are not characters with 〓</translation>
    </message>
    <message>
        <source>%1がないため読み込みませんでした</source>
        <translation>Not read: no %1</translation>
    </message>
    <message>
        <source>空きがないため読み込みませんでした（電話帳は%1件まで）</source>
        <translation>Not read: the directory is full (at most %1 entries)</translation>
    </message>
    <message>
        <source>保存できない文字があるため読み込みませんでした</source>
        <translation>Not read: it has characters that cannot be stored</translation>
    </message>
    <message>
        <source>ほか%1件の注意は省きました</source>
        <translation>%1 more notes left out</translation>
    </message>
    <message>
        <source>ここから%1件は多すぎるため読み込みませんでした</source>
        <translation>Not read: %1 entries from here on are too many</translation>
    </message>
    <message>
        <source>%1 %2件</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>
除いた項目: </source>
        <translation>
Left out: </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>（%1なし）</source>
        <translation>(no %1)</translation>
    </message>
    <message>
        <source>%1行目 %2</source>
        <translation>Line %1 %2</translation>
    </message>
    <message>
        <source>&#x3000;%1行目: %2</source>
        <translation>    line %1: %2</translation>
    </message>
    <message>
        <source>%1行目: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n件を追加しました。</source>
        <translation>
            <numerusform>Added %n entry.</numerusform>
            <numerusform>Added %n entries.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%n件は読み込みませんでした。</source>
        <translation>
            <numerusform>
%n entry was not read.</numerusform>
            <numerusform>
%n entries were not read.</numerusform>
        </translation>
    </message>
    <message>
        <source>ここから%1件は空きがないため読み込みませんでした（電話帳は%2件まで）</source>
        <translation>Not read: %1 entries from here on, the directory is full (at most %2 entries)</translation>
    </message>
</context>
<context>
    <name>PictureButton</name>
    <message>
        <source>ダイヤル</source>
        <translation>Dial</translation>
    </message>
    <message>
        <source>NCCダイヤル</source>
        <translation>Dial with Carrier</translation>
    </message>
</context>
<context>
    <name>PostalDictionary</name>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 MB まで）。</source>
        <translation>The file is too large (at most %1 MB).</translation>
    </message>
    <message>
        <source>郵便番号が一つもありません。</source>
        <translation>It has no postcodes.</translation>
    </message>
    <message>
        <source>郵便番号の辞書（%1）の %2 行は読めませんでした。
</source>
        <translation>%2 lines of the postcode dictionary (%1) could not be read.
</translation>
    </message>
    <message>
        <source>郵便番号の辞書（%1）を読めませんでした。
%2
</source>
        <translation>Could not read the postcode dictionary (%1).
%2
</translation>
    </message>
    <message>
        <source>
skkdic-extra を入れるか、日本郵便の KEN_ALL.CSV を次のフォルダに置いて下さい。
</source>
        <translation>
Install skkdic-extra, or put Japan Post&apos;s KEN_ALL.CSV in this folder:
</translation>
    </message>
    <message>
        <source>郵便番号の辞書がありません。</source>
        <translation>No postcode dictionary is installed.</translation>
    </message>
    <message>
        <source>EUC-JIS-2004 の文字を読む変換がありません。</source>
        <translation>No converter for EUC-JIS-2004 characters is available.</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>印刷できませんでした</source>
        <translation>Could not print</translation>
    </message>
    <message>
        <source>PDFファイルを作成できませんでした
</source>
        <translation>Could not create the PDF file
</translation>
    </message>
    <message>
        <source>無題.pdf</source>
        <translation>Untitled.pdf</translation>
    </message>
    <message>
        <source>このプリンターには、はがきの用紙がありません
</source>
        <translation>This printer has no postcard paper
</translation>
    </message>
    <message>
        <source>印刷しています…</source>
        <translation>Printing…</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>印刷するデーターがありません</source>
        <translation>There is nothing to print</translation>
    </message>
    <message>
        <source>PDFファイルに保存</source>
        <translation>Save as PDF File</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>破棄</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>QSerialPort</name>
    <message>
        <source>Device is not open</source>
        <translation>Device is not open</translation>
    </message>
</context>
<context>
    <name>SerialPort</name>
    <message>
        <source>通信ポート（%1）を開けません
%2</source>
        <translation>Cannot open the port (%1)
%2</translation>
    </message>
    <message>
        <source>通信機器が見つからなくなりました
</source>
        <translation>The serial device has gone
</translation>
    </message>
    <message>
        <source>ケーブルやUSB変換器の接続を確かめてください</source>
        <translation>Check the cable and the USB adapter</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>設定ファイル（%1）に書き込めませんでした。
%2</source>
        <translation>Could not write the settings file (%1).
%2</translation>
    </message>
    <message>
        <source>設定ファイルを読み込めなかったため、書き換えませんでした。</source>
        <translation>The settings file could not be read, so it was not rewritten.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>電話帳は既に実行中です
かまわず起動しますか？</source>
        <translation>The directory is already running.
Start another copy anyway?</translation>
    </message>
    <message>
        <source>ヘルプファイルが見つかりません</source>
        <translation>The help file cannot be found</translation>
    </message>
</context>
<context>
    <name>VCardReader</name>
    <message>
        <source>vCard の項目が見つかりません</source>
        <translation>No vCard entries found</translation>
    </message>
</context>
<context>
    <name>qomvar::AboutDialog</name>
    <message>
        <source>電話帳について</source>
        <translation>About the Directory</translation>
    </message>
    <message>
        <source>SHARPのDBｰZとリンクできます</source>
        <translation>Links with the SHARP DB-Z</translation>
    </message>
    <message>
        <source>閉じます</source>
        <translation>Closes this window</translation>
    </message>
    <message>
        <source>95/ 4/ 8 未明
バグが見つからない限り、今回の版が最後になる予定です
が・・・
ザウルスに正式対応したいのですが誰か貸してくれ
自分で買うのはイヤじゃ(^_^;)</source>
        <translation>95/ 4/ 8, before dawn
Unless a bug turns up, this release should be the last
but...
I would like to support the Zaurus properly, could someone lend me one?
I really don&apos;t want to buy one myself (^_^;)</translation>
    </message>
</context>
<context>
    <name>qomvar::DialSequence</name>
    <message>
        <source>通信ポートを開けません</source>
        <translation>Cannot open the port</translation>
    </message>
    <message>
        <source>MODEMに送れません</source>
        <translation>Cannot send to the modem</translation>
    </message>
    <message>
        <source>初期化に失敗しました</source>
        <translation>Initialisation failed</translation>
    </message>
    <message>
        <source>%1回目 MODEMの応答がありません</source>
        <translation>Try %1: no answer from the modem</translation>
    </message>
    <message>
        <source>%1回目 つながりませんでした</source>
        <translation>Try %1: no connection</translation>
    </message>
    <message>
        <source>%1回目 発信音がありません</source>
        <translation>Try %1: no dial tone</translation>
    </message>
    <message>
        <source>%1回目 相手が出ません</source>
        <translation>Try %1: no answer</translation>
    </message>
    <message>
        <source>%1回目 MODEMエラー</source>
        <translation>Try %1: modem error</translation>
    </message>
    <message>
        <source>通信機器が見つかりません</source>
        <translation>The serial device cannot be found</translation>
    </message>
    <message>
        <source>MODEM初期化中</source>
        <translation>Initialising the modem</translation>
    </message>
    <message>
        <source>%1回目 ダイヤル中</source>
        <translation>Try %1: dialling</translation>
    </message>
    <message>
        <source>話中</source>
        <translation>Busy</translation>
    </message>
    <message>
        <source>%1回目 話中&#x3000;ﾘﾀﾞｲｱﾙ待機中</source>
        <translation>Try %1: busy, waiting to redial</translation>
    </message>
</context>
<context>
    <name>qomvar::DialWindow</name>
    <message>
        <source>電話をかける</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>ﾀﾞｲﾔﾙ番号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>ﾘﾀﾞｲｱﾙ</source>
        <translation>Redial</translation>
    </message>
    <message>
        <source>もう一度かけます</source>
        <translation>Calls again</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ダイヤルをやめて閉じます</source>
        <translation>Stops dialling and closes</translation>
    </message>
    <message>
        <source>１行目の電話番号に全角文字が含まれている為
ダイヤルできません</source>
        <translation>The first telephone number has full-width characters,
so it cannot be dialled</translation>
    </message>
</context>
<context>
    <name>qomvar::EntryCommands</name>
    <message>
        <source>追加登録</source>
        <translation>Add Entry</translation>
    </message>
    <message>
        <source>変更</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>削除 (%1件)</source>
        <translation>Delete (%1)</translation>
    </message>
    <message>
        <source>TEL全角→半角変換</source>
        <translation>TEL Full-Width → Half-Width</translation>
    </message>
    <message>
        <source>TEL半角→全角変換</source>
        <translation>TEL Half-Width → Full-Width</translation>
    </message>
</context>
<context>
    <name>qomvar::EntryDialog</name>
    <message>
        <source>追加登録</source>
        <translation>Add Entry</translation>
    </message>
    <message>
        <source>表示／変更</source>
        <translation>Show/Modify</translation>
    </message>
    <message>
        <source>登録 (&amp;A&amp;ｵ)</source>
        <translation>&amp;Store</translation>
    </message>
    <message>
        <source>入力した内容を登録します</source>
        <translation>Stores what you typed</translation>
    </message>
    <message>
        <source>閉じる(&amp;N&amp;ｷ)</source>
        <translation>Clos&amp;e</translation>
    </message>
    <message>
        <source>登録しないで閉じます</source>
        <translation>Closes without storing</translation>
    </message>
    <message>
        <source>ﾁｪｯｸﾘｽﾄ(&amp;K&amp;ﾁ)</source>
        <translation>Chec&amp;k List</translation>
    </message>
    <message>
        <source>暑中見舞・年賀状・お中元・お歳暮の印を付けます</source>
        <translation>Marks summer cards, New Year cards, summer gifts and year-end gifts</translation>
    </message>
    <message>
        <source>全複写(&amp;C&amp;ｺ)</source>
        <translation>&amp;Copy All</translation>
    </message>
    <message>
        <source>名前から備考までを複写します</source>
        <translation>Copies every box from name to notes</translation>
    </message>
    <message>
        <source>張付け(&amp;P&amp;ﾊ)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>複写した内容を張り付けます</source>
        <translation>Pastes what was copied</translation>
    </message>
    <message>
        <source>→住所</source>
        <translation>→Addr</translation>
    </message>
    <message>
        <source>郵便番号から住所を入れます</source>
        <translation>Fills in the address from the postcode</translation>
    </message>
    <message>
        <source>→〒</source>
        <translation>→Zip</translation>
    </message>
    <message>
        <source>住所から郵便番号を入れます</source>
        <translation>Fills in the postcode from the address</translation>
    </message>
    <message>
        <source>7桁の郵便番号ではありません（このままでも登録できます）</source>
        <translation>Not a seven-digit postcode (it can be stored as it is)</translation>
    </message>
    <message>
        <source>%1 は長いため、先頭だけを表示します。
この欄は変更できず、登録しても元のまま残ります。</source>
        <translation>%1 is too long; only its beginning is shown.
This box cannot be changed, and storing keeps it as it was.</translation>
    </message>
    <message>
        <source>先頭だけを表示しています（変更できません）</source>
        <translation>Only the beginning is shown (cannot be changed)</translation>
    </message>
    <message>
        <source>変更を破棄しますか？</source>
        <translation>Discard the changes?</translation>
    </message>
    <message>
        <source>個人名を入力して下さい</source>
        <translation>Please enter a name</translation>
    </message>
    <message>
        <source>%1 の「%2」は電話帳に保存できない文字です。
この文字を消すか、別の文字に置き換えて下さい。</source>
        <translation>&quot;%2&quot; in %1 cannot be stored in the directory.
Please delete it or replace it with another character.</translation>
    </message>
    <message>
        <source>7桁の郵便番号を入力して下さい</source>
        <translation>Please enter a seven-digit postcode</translation>
    </message>
    <message>
        <source>郵便番号 %1 は辞書にありません</source>
        <translation>The postcode %1 is not in the dictionary</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>%1 の住所を選んで下さい</source>
        <translation>Please choose the address for %1</translation>
    </message>
    <message>
        <source>住所の先頭に「%1」を入れますか？</source>
        <translation>Put &quot;%1&quot; at the start of the address?</translation>
    </message>
    <message>
        <source>辞書の住所の「%1」は電話帳に保存できない文字です。
この文字を消すか、別の文字に置き換えて下さい。</source>
        <translation>&quot;%1&quot; in the dictionary&apos;s address cannot be stored in the directory.
Please delete it or replace it with another character.</translation>
    </message>
    <message>
        <source>住所を入力して下さい</source>
        <translation>Please enter an address</translation>
    </message>
    <message>
        <source>この住所の郵便番号は辞書にありません</source>
        <translation>The postcode of this address is not in the dictionary</translation>
    </message>
    <message>
        <source>郵便番号を選んで下さい</source>
        <translation>Please choose the postcode</translation>
    </message>
    <message>
        <source>町名が辞書にありません。
〒を「%1」の「%2」にしますか？</source>
        <translation>The town is not in the dictionary.
Set the postcode to &quot;%2&quot; of &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>〒を「%1」にしますか？</source>
        <translation>Set the postcode to &quot;%1&quot;?</translation>
    </message>
</context>
<context>
    <name>qomvar::EntryListView</name>
    <message>
        <source>「Open」でファイルを開くか、
「追加」で登録を始めて下さい
ファイルをここにドロップしても開けます</source>
        <translation>Open a file with &quot;Open&quot;,
or start with &quot;Add&quot;.
You can also drop a file here to open it.</translation>
    </message>
</context>
<context>
    <name>qomvar::ExportDialog</name>
    <message>
        <source>書出し</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>書き出す項目</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>すべての項目 %1件(&amp;A)</source>
        <translation>&amp;All entries (%1)</translation>
    </message>
    <message>
        <source>選択した項目 %1件(&amp;S)</source>
        <translation>&amp;Selected entries (%1)</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>vCard 3.0 (スマートフォン、Webのアドレス帳)(&amp;3)</source>
        <translation>vCard &amp;3.0 (phones, web address books)</translation>
    </message>
    <message>
        <source>CSV UTF-8 (表計算ソフト)(&amp;U)</source>
        <translation>CSV &amp;UTF-8 (spreadsheets)</translation>
    </message>
    <message>
        <source>CSV Shift-JIS (古い表計算ソフト)(&amp;J)</source>
        <translation>CSV Shift-&amp;JIS (older spreadsheets)</translation>
    </message>
    <message>
        <source>シークレットの項目は、表示しているときだけ書き出します。</source>
        <translation>Secret entries are exported only while they are shown.</translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C&amp;ｷ)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>qomvar::FileCommands</name>
    <message>
        <source>ファイル読込み中</source>
        <translation>Reading the file</translation>
    </message>
    <message>
        <source>しばらくお待ち下さい</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>上書きすると、読み込めなかった%1件のデーターはファイルから失われます。
</source>
        <translation>Overwriting it loses the %1 entries that could not be read.
</translation>
    </message>
    <message>
        <source>ファイル（%1）は完全には読み込めませんでした。
%2上書きしますか？</source>
        <translation>The file (%1) could not be read completely.
%2Overwrite it?</translation>
    </message>
    <message>
        <source>
変更された内容はまだ保存されていません。</source>
        <translation>
The changes have not been saved yet.</translation>
    </message>
    <message>
        <source>ファイル（%1）はほかの電話帳で使用中です。%2</source>
        <translation>The file (%1) is in use by another copy of the directory.%2</translation>
    </message>
    <message>
        <source>ファイル（%1）のロックファイル（%2）を読めません。
ほかの電話帳で使用中でなければ、ロックファイルを削除してから保存し直して下さい。%3</source>
        <translation>Cannot read the lock file (%2) of the file (%1).
If no other copy of the directory is using it, delete the lock file and save again.%3</translation>
    </message>
    <message>
        <source>ファイル（%1）のロックファイル（%2）を読めません。
ほかの電話帳で使用中でなければ、ロックファイルを削除してから開き直して下さい。%3</source>
        <translation>Cannot read the lock file (%2) of the file (%1).
If no other copy of the directory is using it, delete the lock file and open it again.%3</translation>
    </message>
    <message>
        <source>ファイル（%1）のロックファイルを作成できません。
ほかの電話帳が同じファイルを開いても止められません。</source>
        <translation>Cannot create the lock file of the file (%1).
Another copy of the directory could open the same file.</translation>
    </message>
    <message>
        <source>ファイルを開く</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>追加読込み (%1件)</source>
        <translation>Insert from File (%1)</translation>
    </message>
    <message>
        <source>バックアップ（%1）を作成できませんでした。
</source>
        <translation>Could not create the backup (%1).
</translation>
    </message>
    <message>
        <source>ファイル（%1）を保存できませんでした。
%2%3
変更された内容はまだ保存されていません。</source>
        <translation>Could not save the file (%1).
%2%3
The changes have not been saved yet.</translation>
    </message>
    <message>
        <source>ファイル名を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>ファイル（%1）の内容は変更されています。
保存しますか？</source>
        <translation>The file (%1) has changed.
Save it?</translation>
    </message>
</context>
<context>
    <name>qomvar::HelpViewer</name>
    <message>
        <source>ヘルプの本文</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>進む(&amp;F)</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>qomvar::ImportReportDialog</name>
    <message>
        <source>読込みの結果</source>
        <translation>Import Result</translation>
    </message>
    <message>
        <source>変えたものや除いたものはありません。</source>
        <translation>Nothing was changed or left out.</translation>
    </message>
    <message>
        <source>…ほか%1行</source>
        <translation>… and %1 more lines</translation>
    </message>
    <message>
        <source>読込みの詳細</source>
        <translation>Import details</translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>qomvar::LinkController</name>
    <message>
        <source>現在のデーターは消去されます
よろしいですね？</source>
        <translation>The current data will be erased.
Are you sure?</translation>
    </message>
    <message>
        <source>一件も選択されていません</source>
        <translation>No entry is selected</translation>
    </message>
    <message>
        <source>一度に選択送信できるのは%1件までです
選択された%2件のうち、先頭の%1件を送信します</source>
        <translation>At most %1 entries can be sent at once.
Of the %2 selected, the first %1 will be sent.</translation>
    </message>
</context>
<context>
    <name>qomvar::LinkSettingsDialog</name>
    <message>
        <source>通信条件設定</source>
        <translation>Link Settings</translation>
    </message>
    <message>
        <source>ﾎﾟｰﾄ番号</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>通信速度(bps)</source>
        <translation>Speed (bps)</translation>
    </message>
    <message>
        <source>フロー制御</source>
        <translation>Flow Control</translation>
    </message>
    <message>
        <source>ﾊｰﾄﾞﾌﾛｰ</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>DB-Zの設定</source>
        <translation>DB-Z Settings</translation>
    </message>
    <message>
        <source>ﾃﾞｰﾀｰ長  :8</source>
        <translation>Data bits:8</translation>
    </message>
    <message>
        <source>ｽﾄｯﾌﾟﾋﾞｯﾄ:1</source>
        <translation>Stop bits:1</translation>
    </message>
    <message>
        <source>ﾊﾟﾘﾃｨﾋﾞｯﾄ:無</source>
        <translation>Parity   :none</translation>
    </message>
    <message>
        <source>CSﾓﾆﾀｰ   :無</source>
        <translation>CS monitor:off</translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>この通信条件にします</source>
        <translation>Uses these link settings</translation>
    </message>
    <message>
        <source>Cancel(&amp;C&amp;ｷ)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>変えないで閉じます</source>
        <translation>Closes without changes</translation>
    </message>
    <message>
        <source>ﾎﾞｰﾚｰﾄ   :</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>Xﾊﾟﾗﾒｰﾀ  :有</source>
        <translation>X param  :on</translation>
    </message>
    <message>
        <source>Xﾊﾟﾗﾒｰﾀ  :無</source>
        <translation>X param  :off</translation>
    </message>
</context>
<context>
    <name>qomvar::LinkTransfer</name>
    <message>
        <source>シンボリックリンクです</source>
        <translation>It is a symbolic link</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>It is not a regular file</translation>
    </message>
    <message>
        <source>作業ファイルを作成できないため、受信できません
</source>
        <translation>Cannot receive: the work file cannot be created
</translation>
    </message>
    <message>
        <source>データーが異常です</source>
        <translation>The data is damaged</translation>
    </message>
    <message>
        <source>作業ファイルに書き込めないため、受信を中止しました
</source>
        <translation>Receiving stopped: the work file cannot be written
</translation>
    </message>
    <message>
        <source>電話帳がいっぱいです（削除した分を含めて最大 %1 件）。
受信した%2件のうち%3件は取り込めませんでした。</source>
        <translation>The directory is full (at most %1 entries, deleted ones included).
%3 of the %2 entries received could not be added.</translation>
    </message>
    <message>
        <source>送信を中止しました
送信中の件と終わりの印を送れませんでした</source>
        <translation>Sending stopped
The entry being sent and the end mark could not be sent</translation>
    </message>
    <message>
        <source>受信を中止しました
</source>
        <translation>Receiving stopped
</translation>
    </message>
    <message>
        <source>送信を中止しました
</source>
        <translation>Sending stopped
</translation>
    </message>
</context>
<context>
    <name>qomvar::MainWindow</name>
    <message>
        <source>電話帳 (無題)</source>
        <translation>Directory (Untitled)</translation>
    </message>
    <message>
        <source>電話帳 (%1)</source>
        <translation>Directory (%1)</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F&amp;ﾌ)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N&amp;ﾆ)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ読込み(&amp;R&amp;ﾖ)</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ追加読込み(&amp;I&amp;ﾂ)</source>
        <translation>&amp;Insert from File…</translation>
    </message>
    <message>
        <source>保存(&amp;S&amp;ﾎ)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>新規保存(&amp;A&amp;ｷ)</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;F&amp;ｻ)</source>
        <translation>Recent &amp;Files</translation>
    </message>
    <message>
        <source>取込み vCard/CSV(&amp;M&amp;ﾄ)…</source>
        <translation>I&amp;mport vCard/CSV…</translation>
    </message>
    <message>
        <source>書出し vCard/CSV(&amp;E&amp;ｶ)…</source>
        <translation>&amp;Export vCard/CSV…</translation>
    </message>
    <message>
        <source>印刷(&amp;P&amp;ｲ)…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>印刷プレビュー(&amp;V&amp;ﾌ)…</source>
        <translation>Print Pre&amp;view…</translation>
    </message>
    <message>
        <source>終了(&amp;X&amp;ｼ)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E&amp;ｴ)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U&amp;ﾓ)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R&amp;ﾔ)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>追加登録(&amp;A&amp;ﾄ)</source>
        <translation>&amp;Add Entry</translation>
    </message>
    <message>
        <source>表示/変更(&amp;M&amp;ｺ)	Enter</source>
        <translation>Show/&amp;Modify	Enter</translation>
    </message>
    <message>
        <source>削除(&amp;D&amp;ｻ)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>検索(&amp;S&amp;ｹ)</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>ｼｰｸﾚｯﾄ解除(&amp;C&amp;ｼ)</source>
        <translation>Show Se&amp;crets</translation>
    </message>
    <message>
        <source>ﾊﾟｽﾜｰﾄﾞ設定</source>
        <translation>Set Password</translation>
    </message>
    <message>
        <source>TEL全角→半角変換</source>
        <translation>TEL Full-Width → Half-Width</translation>
    </message>
    <message>
        <source>TEL半角→全角変換</source>
        <translation>TEL Half-Width → Full-Width</translation>
    </message>
    <message>
        <source>通信(&amp;C&amp;ﾂ)</source>
        <translation>&amp;Link</translation>
    </message>
    <message>
        <source>置換え受信(&amp;R&amp;ﾚ)</source>
        <translation>&amp;Receive, Replacing</translation>
    </message>
    <message>
        <source>追加受信(&amp;A&amp;ﾂ)</source>
        <translation>Receive, &amp;Adding</translation>
    </message>
    <message>
        <source>全送信(&amp;S&amp;ｾ)</source>
        <translation>&amp;Send All</translation>
    </message>
    <message>
        <source>選択送信(&amp;C&amp;ﾀ)</source>
        <translation>Send Sele&amp;cted</translation>
    </message>
    <message>
        <source>DB-Z通信条件(&amp;O&amp;ﾂ)</source>
        <translation>DB-Z Link &amp;Options…</translation>
    </message>
    <message>
        <source>MODEM設定(&amp;D&amp;ｾ)</source>
        <translation>Mo&amp;dem Settings…</translation>
    </message>
    <message>
        <source>電話(&amp;T&amp;ﾃ)</source>
        <translation>&amp;Telephone</translation>
    </message>
    <message>
        <source>ダイヤル(&amp;D&amp;ﾀ)</source>
        <translation>&amp;Dial</translation>
    </message>
    <message>
        <source>NCCダイヤル(&amp;N&amp;ｴ)</source>
        <translation>Dial with &amp;Carrier</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;ﾍ)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ヘルプ目次</source>
        <translation>Help Contents</translation>
    </message>
    <message>
        <source>...について(&amp;A&amp;ｱ)</source>
        <translation>&amp;About…</translation>
    </message>
    <message>
        <source>Open(&amp;O&amp;ｵ)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>電話帳ファイルを開きます</source>
        <translation>Opens a directory file</translation>
    </message>
    <message>
        <source>個人ﾘｽﾄ(&amp;P&amp;ｺ)</source>
        <translation>&amp;Personal</translation>
    </message>
    <message>
        <source>読みの行（あ行、か行…）ごとに一覧します</source>
        <translation>Lists people by the kana row of their reading (あ, か …)</translation>
    </message>
    <message>
        <source>表示(&amp;H&amp;ﾋ)</source>
        <translation>Sho&amp;w</translation>
    </message>
    <message>
        <source>選んだ人を表示・変更します</source>
        <translation>Shows and modifies the chosen person</translation>
    </message>
    <message>
        <source>追加(&amp;A&amp;ﾄ)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>新しい人を登録します</source>
        <translation>Adds a new person</translation>
    </message>
    <message>
        <source>選んだ人を削除します</source>
        <translation>Deletes the chosen people</translation>
    </message>
    <message>
        <source>名前や読みで探します</source>
        <translation>Finds people by name or reading</translation>
    </message>
    <message>
        <source>全ﾘｽﾄ(&amp;I&amp;ｲ)</source>
        <translation>L&amp;ist</translation>
    </message>
    <message>
        <source>全員を読みの順に一覧します</source>
        <translation>Lists everyone in reading order</translation>
    </message>
    <message>
        <source>読みが英字や数字で始まる人</source>
        <translation>People whose reading begins with a Latin letter or digit</translation>
    </message>
    <message>
        <source>読みが%1行の人</source>
        <translation>People whose reading is in the %1 row</translation>
    </message>
    <message>
        <source>一覧</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>表示/変更(&amp;M&amp;ｺ)</source>
        <translation>Show/&amp;Modify</translation>
    </message>
    <message>
        <source>ダイヤル(&amp;T&amp;ﾀ)</source>
        <translation>D&amp;ial</translation>
    </message>
    <message>
        <source>選んだ人に電話をかけます</source>
        <translation>Calls the chosen person</translation>
    </message>
    <message>
        <source>NCC番号を付けて電話をかけます</source>
        <translation>Calls through the chosen carrier</translation>
    </message>
    <message>
        <source>取込み (%1件)</source>
        <translation>Import (%1)</translation>
    </message>
    <message>
        <source>ファイル（%1）が見つかりません。
最近使ったファイルから外しました。</source>
        <translation>The file (%1) cannot be found.
It has been removed from the recent files.</translation>
    </message>
    <message>
        <source>受信 (%1件)</source>
        <translation>Receive (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n件</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message>
        <source>絞込み</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>名前・読み・電話・住所などに含む人だけを一覧します (Ctrl+F)</source>
        <translation>Lists only the people with this in their name, reading, telephone, address … (Ctrl+F)</translation>
    </message>
    <message>
        <source>しるし</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>全員</source>
        <translation>Everyone</translation>
    </message>
    <message>
        <source>暑中見舞い</source>
        <translation>Summer card</translation>
    </message>
    <message>
        <source>年賀状</source>
        <translation>New Year</translation>
    </message>
    <message>
        <source>お中元</source>
        <translation>Summer gift</translation>
    </message>
    <message>
        <source>お歳暮</source>
        <translation>Year-end gift</translation>
    </message>
    <message>
        <source>しるしで一覧を絞り込みます</source>
        <translation>Narrows the list down by a check mark</translation>
    </message>
    <message>
        <source>○</source>
        <translation>○</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>△</source>
        <translation>△</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>しるしの値</source>
        <translation>Mark value</translation>
    </message>
</context>
<context>
    <name>qomvar::MarksDialog</name>
    <message>
        <source>チェックリスト</source>
        <translation>Check List</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>印を記録して閉じます</source>
        <translation>Records the marks and closes</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>記録しないで閉じます</source>
        <translation>Closes without recording</translation>
    </message>
</context>
<context>
    <name>qomvar::ModemSettingsDialog</name>
    <message>
        <source>ﾀﾞｲﾔﾙ用MODEM設定</source>
        <translation>Modem Settings for Dialling</translation>
    </message>
    <message>
        <source>ﾎﾟｰﾄ番号</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>通信速度(bps)</source>
        <translation>Speed (bps)</translation>
    </message>
    <message>
        <source>ﾀﾞｲﾔﾙ回数</source>
        <translation>Redial</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>間隔</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>ダイヤルする回数</source>
        <translation>How many times to dial</translation>
    </message>
    <message>
        <source>ダイヤルの間隔（秒）</source>
        <translation>Pause between dials (seconds)</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>使用する</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>回線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>ﾀﾞｲｱﾙ</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <source>ﾌﾟｯｼｭ</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>初期化ｺﾏﾝﾄﾞ</source>
        <translation>Init string</translation>
    </message>
    <message>
        <source>内線発信</source>
        <translation>Outside line</translation>
    </message>
    <message>
        <source>内線発信の番号</source>
        <translation>Outside line prefix</translation>
    </message>
    <message>
        <source>外線に出る前にダイヤルする番号</source>
        <translation>The number dialled to get an outside line</translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>このMODEM設定にします</source>
        <translation>Uses these modem settings</translation>
    </message>
    <message>
        <source>Cancel(&amp;C&amp;ｷ)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>変えないで閉じます</source>
        <translation>Closes without changes</translation>
    </message>
    <message>
        <source>「%1」は使用できない文字です</source>
        <translation>&quot;%1&quot; cannot be used</translation>
    </message>
    <message>
        <source>NCCの番号が誤りです</source>
        <translation>The carrier number is not valid</translation>
    </message>
</context>
<context>
    <name>qomvar::PrintDialog</name>
    <message>
        <source>印刷プレビュー</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印刷する項目</source>
        <translation>Entries to Print</translation>
    </message>
    <message>
        <source>一覧のすべて(&amp;A)</source>
        <translation>&amp;All listed</translation>
    </message>
    <message>
        <source>選択した項目(&amp;S)</source>
        <translation>&amp;Selected</translation>
    </message>
    <message>
        <source>チェックで選ぶ(&amp;K)</source>
        <translation>By chec&amp;k mark</translation>
    </message>
    <message>
        <source>？</source>
        <translation>？</translation>
    </message>
    <message>
        <source>が</source>
        <translation>is</translation>
    </message>
    <message>
        <source>レイアウト</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>住所録(&amp;L)</source>
        <translation>Address &amp;list</translation>
    </message>
    <message>
        <source>はがき宛名面(&amp;H)</source>
        <translation>Postcard addr&amp;ess side</translation>
    </message>
    <message>
        <source>はがき</source>
        <translation>Postcard</translation>
    </message>
    <message>
        <source>様</source>
        <translation>様</translation>
    </message>
    <message>
        <source>殿</source>
        <translation>殿</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>敬称</source>
        <translation>Honorific</translation>
    </message>
    <message>
        <source>差出人を印刷する(&amp;R)</source>
        <translation>Print the sende&amp;r</translation>
    </message>
    <message>
        <source>差出人の名前</source>
        <translation>Sender&apos;s name</translation>
    </message>
    <message>
        <source>郵便番号</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>住所</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>右へ</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>印刷位置の補正</source>
        <translation>Position offset</translation>
    </message>
    <message>
        <source>出力先</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>プリンター(&amp;P)</source>
        <translation>&amp;Printer</translation>
    </message>
    <message>
        <source>PDFファイル(&amp;D)</source>
        <translation>P&amp;DF file</translation>
    </message>
    <message>
        <source>OK(&amp;O&amp;ｵ)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C&amp;ｷ)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>「%1」は使用できない文字です</source>
        <translation>&quot;%1&quot; cannot be used</translation>
    </message>
</context>
<context>
    <name>qomvar::RecordPanel</name>
    <message>
        <source>未設定</source>
        <translation>unset</translation>
    </message>
</context>
<context>
    <name>qomvar::SearchDialog</name>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>個人名？</source>
        <translation>Name?</translation>
    </message>
    <message>
        <source>検索(&amp;K&amp;ｹ)</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>名前か読みの始めが同じ人を探します</source>
        <translation>Finds people whose name or reading begins with this</translation>
    </message>
    <message>
        <source>ﾌﾘｰ検索(&amp;F&amp;ﾌ)</source>
        <translation>&amp;Free Search</translation>
    </message>
    <message>
        <source>どこかにこの文字がある人を探します</source>
        <translation>Finds people with this text anywhere</translation>
    </message>
    <message>
        <source>閉じる(&amp;N&amp;ﾁ)</source>
        <translation>Clos&amp;e</translation>
    </message>
    <message>
        <source>検索を閉じます</source>
        <translation>Closes the search</translation>
    </message>
    <message>
        <source>「%1」は電話帳に保存できない文字のため、検索できません。</source>
        <translation>&quot;%1&quot; cannot be stored in the directory, so it cannot be searched for.</translation>
    </message>
</context>
<context>
    <name>qomvar::SecretCommands</name>
    <message>
        <source>シークレット解除</source>
        <translation>Show Secrets</translation>
    </message>
    <message>
        <source>パスワード設定</source>
        <translation>Set Password</translation>
    </message>
    <message>
        <source>パスワードは未設定です</source>
        <translation>No password has been set</translation>
    </message>
    <message>
        <source>シークレット機能を解除します<byte value="xd"/>
パスワードを入力してください</source>
        <translation>Secret entries will be shown<byte value="xd"/>
Please enter the password</translation>
    </message>
    <message>
        <source>パスワードが違います</source>
        <translation>The password is wrong</translation>
    </message>
    <message>
        <source>シークレットを解除しました</source>
        <translation>Secret entries are now shown</translation>
    </message>
    <message>
        <source>現在のパスワードを入力してください</source>
        <translation>Please enter the current password</translation>
    </message>
    <message>
        <source>新しいパスワードを入力してください</source>
        <translation>Please enter the new password</translation>
    </message>
    <message>
        <source>パスワードは設定されませんでした</source>
        <translation>The password was not set</translation>
    </message>
    <message>
        <source>もう一度パスワードを入力してください</source>
        <translation>Please enter the password again</translation>
    </message>
    <message>
        <source>１度目と２度目のパスワードが違います
パスワードは設定されませんでした</source>
        <translation>The two passwords differ
The password was not set</translation>
    </message>
    <message>
        <source>パスワードは設定されました
パスワードを忘れないでください</source>
        <translation>The password has been set
Please do not forget it</translation>
    </message>
</context>
<context>
    <name>qomvar::TransferDialog</name>
    <message>
        <source>電子手帳からの受信</source>
        <translation>Receive from the Organiser</translation>
    </message>
    <message>
        <source>電子手帳への送信（選択アイテム）</source>
        <translation>Send to the Organiser (Selected)</translation>
    </message>
    <message>
        <source>電子手帳への送信</source>
        <translation>Send to the Organiser</translation>
    </message>
    <message>
        <source>電子手帳操作</source>
        <translation>On the organiser</translation>
    </message>
    <message>
        <source>電話を選択</source>
        <translation>Choose Telephone</translation>
    </message>
    <message>
        <source>機能→ｵﾌﾟｼｮﾝ→ｵﾌﾟｼｮﾝﾎﾟｰﾄ15での通信→送信</source>
        <translation>Function→Option→Port 15 link→Send</translation>
    </message>
    <message>
        <source>機能→ｵﾌﾟｼｮﾝ→ｵﾌﾟｼｮﾝﾎﾟｰﾄ15での通信→受信</source>
        <translation>Function→Option→Port 15 link→Receive</translation>
    </message>
    <message>
        <source>件</source>
        <translation>entries</translation>
    </message>
    <message>
        <source>送信開始(&amp;S&amp;ｽ)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>電子手帳へ送り始めます</source>
        <translation>Starts sending to the organiser</translation>
    </message>
    <message>
        <source>中止(&amp;C&amp;ｷ)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>通信をやめます</source>
        <translation>Stops the link</translation>
    </message>
    <message>
        <source>/%1件</source>
        <translation>/%1</translation>
    </message>
</context>
</TS>
