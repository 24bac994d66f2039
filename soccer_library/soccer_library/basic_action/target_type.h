// What a facing skill points the body or the face at.
#pragma once

// A facing target: an absolute direction or a point of the field.
enum Target_Type { Dir_Target = 0, Point_Target = 1 };
