DELETE FROM artikli WHERE NOT EXISTS (SELECT * FROM stavke WHERE stavke.sifra = artikli.sifra) OR naziv IS NULL
