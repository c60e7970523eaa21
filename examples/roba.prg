* A master screen of the goods: the list of the table roba, with its edit form. The screen is the master
* screen class with a few settings: the alias of its data cursor, the edit form and the default values of a
* new row. The table is roba (robaID, sifrasklad, sifra, naziv, korisnik, datum_upd, tip_upd), with sifra
* unique; `oappset` names the database.
DEFINE CLASS artikli AS matform
    Caption = "Artikli"
    Width = 520
    Height = 356
    ctable = "c_roba"
    ceditform = "ed_artikl"
    cdefaultvalue = "sifrasklad = '001';; naziv = 'Novi ' + sifrasklad"
    ADD OBJECT Grid1 AS sgrid WITH Left = 10, Top = 10, Width = 500, Height = 300, ;
        cRecordSource = "c_roba", ;
        cInitGridString = "c_roba.sifra#Šifra#90;c_roba.naziv#Naziv#250;c_roba.sifrasklad#Skladište#80"

    PROCEDURE Load
        THIS.AddProperty("oroba", crecursorRW("select * from roba order by robaID", "robaID", "roba", "c_roba"))
    ENDPROC

    * The options button: the archive copy of the current article, and back; what changed in an old row.
    PROCEDURE Init
        LPARAMETERS toLookup, tcTable, tcOrder, tcFilter, tuRef
        DODEFAULT(toLookup, tcTable, tcOrder, tcFilter, tuRef)
        THIS.Opcije_con1.Move(10, 318)
        THIS.Opcije_con1.xmenuitem = "Arhiva artikla,arhiva;Promjene,promjene"
    ENDPROC

    PROCEDURE Opcije_con1.xmenu_assign
        LPARAMETERS tcChoice
        DO CASE
        CASE tcChoice == "arhiva"
            THISFORM.getarhiva(IIF(THISFORM.arhivamod, "", "robaID = " + TRANSFORM(c_roba.robaID)))
        CASE tcChoice == "promjene"
            THISFORM.arhivauvid()
        ENDCASE
    ENDPROC
ENDDEFINE

* The edit form of a row of roba: the edit form class brings "Snimi" and "Odustajem".
DEFINE CLASS ed_artikl AS addform
    Width = 360
    Height = 150
    ADD OBJECT lblsifra AS zeblabel WITH Left = 10, Top = 14, Caption = "Šifra"
    ADD OBJECT sifra AS zebtextbox WITH Left = 100, Top = 10, Width = 120, ControlSource = "c_roba.sifra"
    ADD OBJECT lblnaziv AS zeblabel WITH Left = 10, Top = 44, Caption = "Naziv"
    ADD OBJECT naziv AS zebtextbox WITH Left = 100, Top = 40, Width = 240, ControlSource = "c_roba.naziv"
ENDDEFINE
