#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Per-channel curves from a 256 x 1 table (red, green, blue channels of the table).
uniform sampler2D _CurveTex;
uniform float _Saturation;
void main() {
  vec4 c = texture(_MainTex, vUV);
  vec3 col = vec3(texture(_CurveTex, vec2(c.r * 255.0 / 256.0 + 0.5 / 256.0, 0.5)).r,
                  texture(_CurveTex, vec2(c.g * 255.0 / 256.0 + 0.5 / 256.0, 0.5)).g,
                  texture(_CurveTex, vec2(c.b * 255.0 / 256.0 + 0.5 / 256.0, 0.5)).b);
  float l = dot(col, vec3(0.2126, 0.7152, 0.0722));
  fragColor = vec4(mix(vec3(l), col, _Saturation), c.a);
}
