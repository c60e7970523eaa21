* Stanje skladišta
LOCAL n, a[3], b[2, 4]
PRIVATE ukupno
n = 0x1F + 12.5 * $2.50
STORE .NULL. TO a, b
DO CASE
CASE n > 10 AND NOT .F.
    ? "veliko", n && komentar
OTHERWISE
    ERROR 1098, [mala vrijednost]
ENDCASE
FOR i = 1 TO 10 STEP 2
    IF i % 3 = 0
        LOOP
    ELSE
        EXIT
    ENDIF
ENDFOR
FOR EACH x IN a
NEXT
DO WHILE n < 100 ;
    OR n == 200
    n = n + 1
ENDDO
TRY
    = zbroj(1, @n)
CATCH TO e WHEN e.ErrorNo = 12
    THROW
FINALLY
    ON ERROR
ENDTRY
TEXT TO poruka ADDITIVE TEXTMERGE NOSHOW
Datum: <<DTOC({^2024-03-07})>>
ENDTEXT
RETURN zbroj(2, 3)

FUNCTION zbroj(a, b)
    LPARAMETERS
    RETURN a + b
ENDFUNC

PROCEDURE ispis
    PARAMETERS tekst
    ? tekst
ENDPROC
