#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the vCard and CSV fixtures with writers independent of ours: vobject (Debian
python3-vobject) for the 3.0 cards, Python's cp932 codec and quopri for the 2.1 cards as a
Japanese feature phone writes them, Python's csv module for the CSV files.

Run from this folder with the system Python (it has vobject): /usr/bin/python3 make_exchange_fixtures.py
The files are committed; rerun only to change them. All names and numbers are made up.
"""

import csv
import io
import quopri

import vobject


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# --- vCard 3.0 as a smartphone writes it (vobject: UTF-8, folded lines, escapes) -----------

def card30(fn, n=None, tels=(), adr=None, note=None, extra=()):
    c = vobject.vCard()
    c.add("fn").value = fn
    if n:
        c.add("n").value = vobject.vcard.Name(family=n[0], given=n[1])
    for kind, number in tels:
        t = c.add("tel")
        t.value = number
        t.type_param = kind
    if adr:
        a = c.add("adr")
        a.value = vobject.vcard.Address(**adr)
        a.type_param = "HOME"
    if note is not None:
        c.add("note").value = note
    for prop, value in extra:
        c.add(prop).value = value
    return c.serialize().encode("utf-8")


smartphone = b"".join([
    # Phonetic name in two parts, two numbers, a Japanese ADR, a NOTE with every escape,
    # CATEGORIES and properties the directory has no place for.
    card30("山田 太郎", ("山田", "太郎"),
           tels=[("CELL", "090-1234-5678"), ("HOME", "03-1111-2222")],
           adr=dict(street="丸の内1-1", city="千代田区", region="東京都", code="100-0005",
                    country="日本"),
           note="大学の友人; 連絡は夜\n22時まで, 急ぎは携帯へ \\ 留守電可",
           extra=[("x-phonetic-last-name", "やまだ"), ("x-phonetic-first-name", "たろう"),
                  ("categories", ["友人", "家族"]), ("email", "taro@example.jp"),
                  ("bday", "1980-05-17")]),
    # SORT-STRING in half-width kana, longer than the 16 bytes of the reading.
    card30("田中 一郎", ("田中", "一郎"), tels=[("WORK", "06-6201-3333")],
           extra=[("sort-string", "ﾀﾅｶ ｲﾁﾛｳﾀﾛｳｼﾞﾛｳｻﾌﾞﾛｳ")]),
    # Characters Windows-31J cannot hold, a postal code longer than its field, a secret card,
    # and a note long enough that vobject folds it (between characters, at 75 octets).
    card30("𠮷野 家", ("𠮷野", "家"), tels=[("CELL", "080-0000-1111")],
           adr=dict(street="栄3-1", city="名古屋市中区", region="愛知県", code="460-00081"),
           note="好物は🍣と天ぷら。" + "長い備考がここに続きます。" * 7,
           extra=[("x-phonetic-last-name", "よしの"), ("class", "PRIVATE")]),
    # No reading at all: a Latin name serves as its own, a kanji one goes under 他.
    card30("Smith John", ("Smith", "John"), tels=[("CELL", "+1-212-555-0100")]),
    card30("東海林 太郎", ("東海林", "太郎"), tels=[("HOME", "03-3711-3737")]),
])
write("smartphone30.vcf", smartphone)


# --- vCard 2.1 as a Japanese feature phone writes it (Shift-JIS, quoted-printable) ----------

def qp(text, width=76):
    """Quoted-printable of the cp932 bytes as phones write it: bytes above 0x7E, "=" and
    control bytes (the line breaks, =0D=0A) encoded, printable trail bytes such as the "\\" of
    十 left as they are, and soft line breaks ("=" at the end) that may fall inside a
    character."""
    out, line = [], b""
    for b in text.encode("cp932"):
        piece = b"=%02X" % b if b >= 0x7F or b == 0x3D or b < 0x20 else bytes([b])
        if len(line) + len(piece) > width - 1:
            out.append(line + b"=")
            line = b""
        line += piece
    out.append(line)
    return b"\r\n".join(out)


def prop21(name, text):
    return (name.encode("ascii") + b";CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:" + qp(text)
            + b"\r\n")


feature = b"".join([
    b"BEGIN:VCARD\r\nVERSION:2.1\r\n",
    prop21("N", "鈴木;花子;;;"),
    prop21("SOUND;X-IRMC-N", "ｽｽﾞｷ;ﾊﾅｺ;;;"),
    b"TEL;HOME;VOICE:0312345678\r\nTEL;CELL;VOICE:09087654321\r\nTEL;WORK:0455551234\r\n",
    prop21("ADR;HOME", ";;新宿区西新宿二丁目八番一号　都庁第一本庁舎三十二階のずっと奥の部屋;;;"
           "163-8001;"),
    prop21("NOTE", "高校の同級生\r\n毎年年賀状をくれる"),
    b"EMAIL;INTERNET:hanako@example.ne.jp\r\nX-IRMC-LUID:000001\r\n",
    b"END:VCARD\r\n",
    # Only a name in kana and a photo whose base64 lines are not folded (2.1 allows that).
    b"BEGIN:VCARD\r\nVERSION:2.1\r\n",
    prop21("N", "ｶﾄｳ;;;;"),
    b"TEL;CELL:09000001111\r\n",
    b"PHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQSkZJRgABAQEASABIAAD/2wBDAP//////////\r\n"
    b"//////////////////////////////////////////8=\r\n\r\n",
    b"END:VCARD\r\n",
])
write("featurephone21.vcf", feature)


# --- vCard 4.0 (RFC 6350): SORT-AS on N, tel: URIs ------------------------------------------
# vobject writes 3.0 only, so these cards are written by hand from the RFC's grammar.
write("contacts40.vcf", (
    "BEGIN:VCARD\r\n"
    "VERSION:4.0\r\n"
    "FN:佐藤 次郎\r\n"
    "N;SORT-AS=\"さとう,じろう\":佐藤;次郎;;;\r\n"
    "TEL;VALUE=uri;TYPE=\"voice,home\":tel:+81-3-1234-5678\r\n"
    "TEL;VALUE=uri;TYPE=cell:tel:090-2222-3333\r\n"
    "ADR;TYPE=work;LABEL=\"〒100-0001^n千代田区\":;;千代田1-1;千代田区;東京都;100-0001;日本\r\n"
    "ADR;TYPE=home:;;梅田2-2;大阪市北区;大阪府;530-0001;\r\n"
    "NOTE:4.0 の\\nカード\r\n"
    "KIND:individual\r\n"
    "END:VCARD\r\n").encode("utf-8"))


# --- CSV ---------------------------------------------------------------------------------------

def csv_text(rows):
    buf = io.StringIO()
    csv.writer(buf, lineterminator="\r\n").writerows(rows)
    return buf.getvalue()


# Google Contacts, current header set (UTF-8, no BOM): several numbers in one cell joined by
# " ::: ", a user label, an e-mail, an organisation.
google_new_header = [
    "First Name", "Middle Name", "Last Name", "Phonetic First Name", "Phonetic Middle Name",
    "Phonetic Last Name", "Name Prefix", "Name Suffix", "Nickname", "File As",
    "Organization Name", "Organization Title", "Organization Department", "Birthday", "Notes",
    "Photo", "Labels", "E-mail 1 - Label", "E-mail 1 - Value", "Phone 1 - Label",
    "Phone 1 - Value", "Phone 2 - Label", "Phone 2 - Value", "Address 1 - Label",
    "Address 1 - Formatted", "Address 1 - Street", "Address 1 - City", "Address 1 - PO Box",
    "Address 1 - Region", "Address 1 - Postal Code", "Address 1 - Country",
    "Address 1 - Extended Address"]


def google_new(**v):
    return [v.get(h, "") for h in google_new_header]


write("google_new.csv", csv_text([
    google_new_header,
    google_new(**{"First Name": "翼", "Last Name": "愛川", "Phonetic First Name": "つばさ",
                  "Phonetic Last Name": "あいかわ", "Organization Name": "有限会社愛建",
                  "Notes": "現場の担当\n火曜定休", "Labels": "* myContacts ::: 仕事",
                  "E-mail 1 - Label": "* Work", "E-mail 1 - Value": "tsubasa@example.jp",
                  "Phone 1 - Label": "Mobile", "Phone 1 - Value": "090-1111-2222 ::: 090-3333-4444",
                  "Phone 2 - Label": "Work", "Phone 2 - Value": "03-5555-6666",
                  "Address 1 - Label": "Home", "Address 1 - Street": "本町1-2-3",
                  "Address 1 - City": "川崎市川崎区", "Address 1 - Region": "神奈川県",
                  "Address 1 - Postal Code": "210-0001", "Address 1 - Country": "日本"}),
    # Only an organisation: it becomes the name.
    google_new(**{"Organization Name": "ABC商事", "Labels": "* myContacts",
                  "Phone 1 - Label": "Work", "Phone 1 - Value": "03-6000-3636"}),
]).encode("utf-8"))

# Google Contacts, older header set with "Yomi" columns, in UTF-16 with BOM as that export
# wrote it.
google_old_header = [
    "Name", "Given Name", "Additional Name", "Family Name", "Yomi Name", "Given Name Yomi",
    "Additional Name Yomi", "Family Name Yomi", "Name Prefix", "Name Suffix", "Initials",
    "Nickname", "Short Name", "Maiden Name", "Birthday", "Gender", "Location",
    "Billing Information", "Directory Server", "Mileage", "Occupation", "Hobby", "Sensitivity",
    "Priority", "Subject", "Notes", "Language", "Photo", "Group Membership", "E-mail 1 - Type",
    "E-mail 1 - Value", "Phone 1 - Type", "Phone 1 - Value", "Address 1 - Type",
    "Address 1 - Formatted", "Address 1 - Street", "Address 1 - City", "Address 1 - PO Box",
    "Address 1 - Region", "Address 1 - Postal Code", "Address 1 - Country",
    "Address 1 - Extended Address"]


def google_old(**v):
    return [v.get(h, "") for h in google_old_header]


write("google_old.csv", csv_text([
    google_old_header,
    google_old(**{"Name": "森 林太郎", "Given Name": "林太郎", "Family Name": "森",
                  "Given Name Yomi": "りんたろう", "Family Name Yomi": "もり",
                  "Sensitivity": "Private", "Group Membership": "* My Contacts",
                  "Phone 1 - Type": "Home", "Phone 1 - Value": "03-3822-2727",
                  "Address 1 - Type": "Home", "Address 1 - Formatted": "文京区千駄木1-23-4",
                  "Address 1 - Postal Code": "113-0022", "Birthday": "1862-02-17"}),
]).encode("utf-16"))

# The directory's own CSV in Shift-JIS, as an older Japanese spreadsheet saves it: every kind
# of cell the directory writes, quoted only where csv needs it.
own_header = ["個人名", "個人名読み", "電話番号", "郵便番号", "住所", "備考", "暑中見舞い",
              "年賀状", "お中元", "お歳暮", "シークレット"]
write("own_sjis.csv", csv_text([
    own_header,
    ["株式会社タナカ\n営業部 田中", "たなかしょうじ", "03-3581-4000\n090-0000-1234", "100-0014",
     "千代田区永田町二丁目\n永田町ビル", 'メモ, "重要"', "○", "×", "", "△", ""],
    ["土井 勝", "どい", "087-821-1515", "760-0001", "高松市番町", "", "", "", "", "", "*"],
]).encode("cp932"))


# --- Cards whose encoding must be found card by card -----------------------------------------

FAMILY = ["佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤"]
GIVEN = ["一郎", "花子", "健太", "美咲", "翔太"]


def card_name(i):
    return FAMILY[i % 10] + " " + GIVEN[i // 10]


# 50 UTF-8 cards as a smartphone writes them, with one stray 0xFF in the name of card 17 and
# the last character of card 33's note cut short: no other card may suffer for them.
stray_cards = []
for i in range(50):
    family, given = card_name(i).split(" ")
    note = "備考です" if i == 33 else None
    card = card30(card_name(i), (family, given), tels=[("CELL", "090-0000-%04d" % i)],
                  note=note)
    if i == 17:
        card = card.replace(("FN:" + card_name(i)).encode("utf-8"),
                            ("FN:" + family).encode("utf-8") + b"\xff" + given.encode("utf-8"))
    if i == 33:
        cut = "備考です".encode("utf-8")
        card = card.replace(cut, cut[:-1])
    stray_cards.append(card)
write("stray_byte.vcf", b"".join(stray_cards))


# UTF-8 cards (vobject) between Shift-JIS cards of a feature phone that names no CHARSET, one
# of which names UTF-8 for one value, and a 4.0 card, which is UTF-8 whatever its bytes.
def card21_sjis(fn, tel, extra=b""):
    family, given = fn.split(" ") if " " in fn else (fn, "")
    return (b"BEGIN:VCARD\r\nVERSION:2.1\r\n" + ("N:%s;%s;;;\r\n" % (family, given)).encode("cp932")
            + b"TEL;CELL:" + tel.encode("ascii") + b"\r\n" + extra + b"END:VCARD\r\n")


write("mixed_encodings.vcf", b"".join([
    card30("山田 太郎", ("山田", "太郎"), tels=[("CELL", "090-1111-0001")]),
    card21_sjis("鈴木 花子", "09011110002"),
    card21_sjis("ｶﾄｳ ｹﾝ", "09011110003",
                b"NOTE;CHARSET=UTF-8:" + "UTF-8 の備考".encode("utf-8") + b"\r\n"),
    card30("高橋 美咲", ("高橋", "美咲"), tels=[("HOME", "03-1111-0004")],
           note="ﾒﾓ: 東京都"),
    ("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:田中").encode("utf-8") + b"\x82\x82\x82\r\n"
    + b"END:VCARD\r\n",
    card21_sjis("伊藤 翔太", "09011110006"),
    # Half-width kana whose Shift-JIS bytes happen to be well-formed UTF-8 as well.
    card21_sjis("ﾅｶ ﾐｷ", "09011110007"),
]))


# Outlook's export ("Comma Separated Values"), English: the full header row, every cell quoted,
# the values Outlook fills in itself ("Unspecified", "Normal", "False", "0/0/00", initials,
# the e-mail's type and display name) as it writes them. Three addresses, many telephones.
outlook_header = [
    "Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company", "Department",
    "Job Title", "Business Street", "Business Street 2", "Business Street 3", "Business City",
    "Business State", "Business Postal Code", "Business Country/Region", "Home Street",
    "Home Street 2", "Home Street 3", "Home City", "Home State", "Home Postal Code",
    "Home Country/Region", "Other Street", "Other Street 2", "Other Street 3", "Other City",
    "Other State", "Other Postal Code", "Other Country/Region", "Assistant's Phone",
    "Business Fax", "Business Phone", "Business Phone 2", "Callback", "Car Phone",
    "Company Main Phone", "Home Fax", "Home Phone", "Home Phone 2", "ISDN", "Mobile Phone",
    "Other Fax", "Other Phone", "Pager", "Primary Phone", "Radio Phone", "TTY/TDD Phone", "Telex",
    "Account", "Anniversary", "Assistant's Name", "Billing Information", "Birthday",
    "Business Address PO Box", "Categories", "Children", "Directory Server", "E-mail Address",
    "E-mail Type", "E-mail Display Name", "E-mail 2 Address", "E-mail 2 Type",
    "E-mail 2 Display Name", "E-mail 3 Address", "E-mail 3 Type", "E-mail 3 Display Name",
    "Gender", "Government ID Number", "Hobby", "Home Address PO Box", "Initials",
    "Internet Free Busy", "Keywords", "Language", "Location", "Manager's Name", "Mileage", "Notes",
    "Office Location", "Organizational ID Number", "Other Address PO Box", "Priority", "Private",
    "Profession", "Referred By", "Sensitivity", "Spouse", "User 1", "User 2", "User 3", "User 4",
    "Web Page"]
outlook_defaults = {"Anniversary": "0/0/00", "Birthday": "0/0/00", "Gender": "Unspecified",
                    "Priority": "Normal", "Private": "False", "Sensitivity": "Normal"}


def outlook(**v):
    return [v.get(h, outlook_defaults.get(h, "")) for h in outlook_header]


def csv_all_quoted(rows):
    buf = io.StringIO()
    csv.writer(buf, lineterminator="\r\n", quoting=csv.QUOTE_ALL).writerows(rows)
    return buf.getvalue()


write("outlook_en.csv", csv_all_quoted([
    outlook_header,
    outlook(**{"First Name": "John", "Last Name": "Smith", "Business Phone": "+1 212-555-0103",
               "Home Phone": "+1 212-555-0101", "Mobile Phone": "+1 917-555-0102",
               "Home Street": "350 Fifth Avenue", "Home Street 2": "Apt 5",
               "Home City": "New York", "Home State": "NY", "Home Postal Code": "10118",
               "Home Country/Region": "United States of America",
               "E-mail Address": "john@example.com", "E-mail Type": "SMTP",
               "E-mail Display Name": "John Smith (john@example.com)", "Initials": "J.S.",
               "Notes": "Met at the conference"}),
    # Only a business address, which is then taken; the other one is not. A private contact.
    outlook(**{"First Name": "Jane", "Last Name": "Doe", "Business Street": "1 Main St",
               "Business City": "Springfield", "Business Postal Code": "12345",
               "Other Street": "2 Side St", "Other City": "Shelbyville", "Private": "True",
               "Gender": "Female", "Initials": "J.D."}),
]).encode("utf-8"))

# Outlook in Japanese writes Shift-JIS and Japanese titles: readings beside the name parts,
# whole addresses in one cell beside their postal codes.
outlook_ja_header = [
    "敬称", "姓", "名", "ミドル ネーム", "姓 (フリガナ)", "名 (フリガナ)", "会社名",
    "会社名 (フリガナ)", "部署", "役職", "会社郵便番号", "会社住所", "会社電話", "会社 FAX",
    "自宅郵便番号", "自宅住所", "自宅電話", "自宅 FAX", "携帯電話", "ポケットベル",
    "電子メール アドレス", "電子メール 2 アドレス", "Web ページ", "誕生日", "メモ", "分類",
    "秘密度"]


def outlook_ja(**v):
    return [v.get(h, "") for h in outlook_ja_header]


write("outlook_ja.csv", csv_all_quoted([
    outlook_ja_header,
    outlook_ja(**{"姓": "森", "名": "一郎", "姓 (フリガナ)": "モリ", "名 (フリガナ)": "イチロウ",
                  "会社名": "森商店", "会社郵便番号": "100-0005", "会社住所": "東京都千代田区丸の内2-2",
                  "会社電話": "03-1111-0001", "自宅郵便番号": "180-0001",
                  "自宅住所": "東京都武蔵野市吉祥寺北町1-2-3", "自宅電話": "0422-22-0002",
                  "携帯電話": "090-3333-0003", "電子メール アドレス": "ichiro@example.jp",
                  "メモ": "釣り仲間", "秘密度": "標準"}),
    outlook_ja(**{"姓": "川口", "名": "花", "姓 (フリガナ)": "カワグチ", "名 (フリガナ)": "ハナ",
                  "会社郵便番号": "530-0001", "会社住所": "大阪府大阪市北区梅田1-1",
                  "携帯電話": "080-4444-0004", "秘密度": "親展"}),
]).encode("cp932"))

# Thunderbird's export: the full header row, quoted only where needed, and a comma after the
# last cell of every row.
thunderbird_header = [
    "First Name", "Last Name", "Display Name", "Nickname", "Primary Email", "Secondary Email",
    "Screen Name", "Work Phone", "Home Phone", "Fax Number", "Pager Number", "Mobile Number",
    "Home Address", "Home Address 2", "Home City", "Home State", "Home ZipCode", "Home Country",
    "Work Address", "Work Address 2", "Work City", "Work State", "Work ZipCode", "Work Country",
    "Job Title", "Department", "Organization", "Web Page 1", "Web Page 2", "Birth Year",
    "Birth Month", "Birth Day", "Custom 1", "Custom 2", "Custom 3", "Custom 4", "Notes"]


def thunderbird(**v):
    return [v.get(h, "") for h in thunderbird_header] + [""]


write("thunderbird.csv", csv_text([
    thunderbird_header + [""],
    thunderbird(**{"First Name": "太郎", "Last Name": "佐々木", "Display Name": "佐々木 太郎",
                   "Primary Email": "taro@example.jp", "Work Phone": "022-555-0001",
                   "Home Phone": "022-555-0002", "Mobile Number": "080-5555-0003",
                   "Home Address": "中央1-1-1", "Home City": "仙台市青葉区", "Home State": "宮城県",
                   "Home ZipCode": "980-0021", "Home Country": "日本",
                   "Work Address": "本町2-2", "Work City": "仙台市青葉区",
                   "Notes": "同窓会の幹事\n毎年連絡"}),
]).encode("utf-8"))
