SELECT a.sifra, UPPER(a.naziv) AS naziv, SUM(s.kolicina * s.cijena) AS iznos, COUNT(*) ;
  FROM korvel!artikli a LEFT OUTER JOIN stavke s ON s.sifra = a.sifra ;
  WHERE a.cijena BETWEEN 1 AND ?m.najvise AND a.naziv LIKE 'Č%' AND s.datum >= {^2024-01-01} ;
  GROUP BY 1, 2 HAVING SUM(s.kolicina) > 0 ORDER BY iznos DESC ;
  INTO CURSOR ##tmprecordid
